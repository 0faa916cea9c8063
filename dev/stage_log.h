// How the autopilot's first stage went (--stage-log FILE), for the balance measurement: every
// ship lost, with its frame, what took it and the phase of the stage, and how the stage ended:
//   stage 3b / loss 918 own-shots gate / blows 23 / end cleared 15321 (frames from the stage's
// start; blows: the frames in which the shield took a blow, a beam counting every frame) The program ends with
// that stage, so that one run measures one stage.
#pragma once

#include <string>

#include "shell/game_state.h"

enum class LossCause { None, Bullets, Lasers, Collisions, OwnShots, Boss, Unknown };
const char* LossCauseName(LossCause cause);  // one word: "bullets", "own-shots", ...

// What the cause finder needs of the frame before.
struct FrameBefore {
  int16_t shield = 0;
  uint8_t invulnerable = 0;
  std::vector<std::array<uint8_t, kBulletSlots>> bulletState;
  std::vector<uint8_t> enemyHp;
  std::array<Point, kShotSlots> shotPos{};
  std::array<int16_t, kShotSlots> shotAngle{};
  std::array<uint8_t, kShotSlots> shotState{};
};
FrameBefore TakeFrameBefore(const GameState& g);

// What took the ship's shield in the frame that led from `before` to `g` (the heaviest blow
// when several fell together); None when the shield took nothing.
LossCause DamageCause(const FrameBefore& before, const GameState& g);

// The log's part of the game: the stage screen's start and end, and every stage frame.
void StageLogScreen(bool stageBegins, const GameState& g);
void StageLogFrame(const GameState& g);
