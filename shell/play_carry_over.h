// What a new game keeps of the one before it that changes how it plays: the three settings,
// the six-frame counter of the frame pacing, the best-score table and the working values the
// last boss left. The new-game reset keeps exactly these and a replay's header records exactly
// these, from this one list, so that a replay always starts where its game started.
#pragma once

#include <array>
#include <cstdint>

#include "shell/game_state.h"

struct PlayCarryOver {
  uint8_t frameRateMode = 0, bulletOutline = 0, backgroundHatch = 0, frameCounter6 = 0;
  std::array<int32_t, 10> highScores{};
  std::array<int16_t, 2> bossWork{};
  Point bossTarget{};
};

inline PlayCarryOver TakePlayCarryOver(const GameState& g) {
  return {g.frameRateMode, g.bulletOutline, g.backgroundHatch, g.frameCounter6, g.highScores, g.bossWork, g.bossTarget};
}

inline void PutPlayCarryOver(const PlayCarryOver& c, GameState& g) {
  g.frameRateMode = c.frameRateMode;
  g.bulletOutline = c.bulletOutline;
  g.backgroundHatch = c.backgroundHatch;
  g.frameCounter6 = c.frameCounter6;
  g.highScores = c.highScores;
  g.bossWork = c.bossWork;
  g.bossTarget = c.bossTarget;
}
