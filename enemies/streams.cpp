// Patterns 19 to 22: five bullets at the ship from one spot, each slower than the one before,
// so that they string out along the line of fire. 19 and 20 fire heavy bullets.
#include "enemies/move_enemy.h"
#include "enemies/patterns.h"

void MoveStream(GameState& g, int e, int p) {
  DriftWithScroll(g, e);
  if (g.enemyFireTimer[e] != 0) return;
  const auto kind = static_cast<uint8_t>(1 - p / 21);
  for (int i = 0; i < 5; ++i) {
    const auto speed = static_cast<float>(3.0 - 0.2 * i);
    SpawnBullet(g, e, g.enemyPos[e], speed, AimAtPlayer(g, e), kind, kOrdinaryBulletRing);
  }
  g.enemyFireTimer[e] = static_cast<int16_t>(75 - (1 - p % 2) * 25);
}
