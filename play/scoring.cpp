// Points, sparks and extra ships.
#include "play/stage_rules.h"
#include "shell/geometry.h"
#include "shell/numeric.h"
#include "shell/sound.h"

void AddPoints(GameState& g, int points) {
  g.score = num::ClampLong(static_cast<long long>(g.score) + points);
  // Deliberate: the stage's kill points stop at the top of their 16-bit field instead of wrapping.
  g.stageKillPoints = num::ClampInteger(static_cast<long long>(g.stageKillPoints) + points);
}

void CheckExtraShip(GameState& g) {
  if (g.score < g.nextExtendScore) return;
  // Deliberate: lives stops at 255 rather than wrapping to 0, which would end the game.
  g.lives = num::ClampByte(g.lives + 1);
  g.nextExtendScore = num::ClampLong(static_cast<long long>(g.nextExtendScore) + 2000);
  PlayLifeUpSound(g);
}

void AddSpark(GameState& g, const Point& p) {
  g.sparkPos[g.sparkNext] = p;
  g.sparkTimer[g.sparkNext] = 1;
  g.sparkNext = static_cast<uint8_t>((g.sparkNext + 1) % 5);
}

void SparkStep(GameState& g, int k) {
  if (g.sparkTimer[k] != 0) {
    g.sparkTimer[k] = static_cast<uint8_t>(
        num::Mod(static_cast<long long>(MinSingle(g.sparkTimer[k] + g.frameStep, 21)), 21));
  }
}
