/*
 * Paints one picture of the current state in layers: background, lasers, then each enemy over its
 * own bullets, interleaved with the shots by slot.
 */
#include "render/draw.h"

void DrawStillFrame(GameState& g) {
  DrawBackground(g);
  for (g.loopIndex = 0; g.loopIndex < kLaserSlots; ++g.loopIndex) DrawLaser(g, g.loopIndex);
  // loopLast is itself a slot to draw, not a count.
  for (g.loopIndex = 0; g.loopIndex <= g.loopLast; ++g.loopIndex) {
    if (g.loopIndex < g.enemyCount) {
      uint8_t e = static_cast<uint8_t>(g.loopIndex);
      if (g.enemyPattern[e] > 2) DrawEnemyBullets(g, e);
      DrawEnemy(g, g.loopIndex);
    }
    if (g.loopIndex < kShotSlots) DrawShotAndCrash(g, g.loopIndex);
  }
  uint8_t skipPresent = 1;
  FinishFrame(g, skipPresent);
}
