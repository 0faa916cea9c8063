#include "frontend/new_game.h"

#include <memory>
#include <utility>

#include "shell/play_carry_over.h"

namespace {

// Deliberate: everything a game leaves behind (the ship's place, the walls' colours, the enemy
// tables, the counters, the explosions and sparks of the last stage) goes back to its start-up
// value, so that a game's replay plays back the same from a fresh start. What carries over:
// the pictures, the extra-ship sound, what changes how the next game plays (PlayCarryOver: the
// settings, the best-score table, the last boss's working values, which a replay records), the
// clock's and the music's bookkeeping, and the wipe that covers the screen.
void ForgetTheLastGame(GameState& g) {
  auto fresh = std::make_unique<GameState>();
  GameState& f = *fresh;
  f.lifeUpSound = std::move(g.lifeUpSound);
  f.PicChara = std::move(g.PicChara);
  f.PicBG = std::move(g.PicBG);
  f.PicHatch = std::move(g.PicHatch);
  f.PicGate = std::move(g.PicGate);
  f.PicChips = std::move(g.PicChips);
  f.PicCrash = std::move(g.PicCrash);
  f.PicDamage = std::move(g.PicDamage);
  f.PicBack = std::move(g.PicBack);
  PutPlayCarryOver(TakePlayCarryOver(g), f);
  f.fpsClock = g.fpsClock;
  f.fpsFrames = g.fpsFrames;
  f.lastFrameTick = g.lastFrameTick;
  f.musicPosText = std::move(g.musicPosText);
  f.musicSeekTo = g.musicSeekTo;
  f.bgmLoop = g.bgmLoop;
  f.wipeStep = g.wipeStep;
  g = std::move(f);
}

}  // namespace

void ResetForNewGame(GameState& g) {
  ForgetTheLastGame(g);
  g.frameStep = 2;
  g.specialAlert = 0;
  g.stageIndex = 0;
  g.stagesCleared = 0;
  g.stageState.fill(0);
  g.lives = 5;
  g.fanStock = 2;
  g.nextExtendScore = 2000;
  g.score = 0;
  g.shotNext = 0;
  g.laserNext = 0;
  g.endingKind = 0;
}
