// Patterns 23 to 25: heavy bullets at the ship, five frame steps apart; every bullet that
// completes a fifth of the slot ring ends a burst with a pause of 95, 45 or 15.
#include "enemies/move_enemy.h"
#include "enemies/patterns.h"

void MoveHeavyBurst(GameState& g, int e, int p) {
  DriftWithScroll(g, e);
  if (g.enemyFireTimer[e] != 0) return;
  SpawnBullet(g, e, g.enemyPos[e], 2.5f, AimAtPlayer(g, e), 1, kOrdinaryBulletRing);
  const int next = g.bulletNext[e];
  const int pause = 10 * (26 - p) * (26 - p);
  g.enemyFireTimer[e] = static_cast<int16_t>(next % 5 == 0 ? 5 + pause : 5);
}
