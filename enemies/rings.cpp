// Patterns 15 to 18: a ring of eight bullets; 15 and 16 fixed, 17 and 18 turned to start at
// the ship; the even patterns fire faster bullets twice as often.
#include "enemies/move_enemy.h"
#include "enemies/patterns.h"
#include "shell/numeric.h"

void MoveRing(GameState& g, int e, int p) {
  DriftWithScroll(g, e);
  if (g.enemyFireTimer[e] != 0) return;
  const int even = 1 - p % 2;
  for (int i = 0; i < 8; ++i) {
    // A Single sum, so a heading just above a half rounds as the Single does.
    const float turn = static_cast<float>(p / 17) * AimAtPlayer(g, e) + static_cast<float>(45 * i);
    const long long heading = num::Mod(num::StoreLong(turn), 360);
    SpawnBullet(g, e, g.enemyPos[e], even + 2.5f, static_cast<double>(heading), 0, kOrdinaryBulletRing);
  }
  g.enemyFireTimer[e] = static_cast<int16_t>(100 - even * 50);
}
