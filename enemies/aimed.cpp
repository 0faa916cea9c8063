// Patterns 3 to 6: one bullet at the ship, more often the higher the pattern.
#include "enemies/move_enemy.h"
#include "enemies/patterns.h"
#include "shell/numeric.h"

void MoveAimedShot(GameState& g, int e, int p) {
  DriftWithScroll(g, e);
  if (g.enemyFireTimer[e] != 0) return;
  SpawnBullet(g, e, g.enemyPos[e], 2.5f, AimAtPlayer(g, e), 0, kOrdinaryBulletRing);
  // 190, 90, 30, 10 frame steps for p = 3, 4, 5, 6.
  g.enemyFireTimer[e] = num::StoreInteger((6.0 - p) * (6.0 - p) * 20 + 10);
}
