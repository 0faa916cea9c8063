// The short-lived effects of the slot loop: the sparks of hits on armour and the explosions of
// the player's shots and of the boss, each counting its timer up and back to 0 when it ends.
#include "play/stage_rules.h"
#include "shell/geometry.h"
#include "shell/numeric.h"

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

void CrashStep(GameState& g, int i) {
  if (g.crashTimer[i] != 0) {
    int t = g.crashTimer[i] + g.frameStep;
    g.crashTimer[i] = static_cast<uint8_t>(num::Mod(t > 21 ? 21 : t, 21));
  }
}
