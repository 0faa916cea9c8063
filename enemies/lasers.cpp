// Patterns 11 to 14: enemies that open lasers, aimed once when they open (11, 13) or straight
// down (12, 14); 13 and 14 open two beams 20 degrees apart.
#include "enemies/move_enemy.h"
#include "enemies/patterns.h"

void MoveLaserEnemy(GameState& g, int e, int p) {
  DriftWithScroll(g, e);
  // The y limit holds back the boss's escort, which is updated even above the screen.
  if (g.enemyFireTimer[e] != 0 || g.enemyPos[e].y < -10) return;
  if (p <= 12) {
    SpawnLaser(g, e, (12 - p) * AimAtPlayer(g, e) + (p - 11) * 180);
  } else {
    for (int i = 0; i < 2; ++i) {
      SpawnLaser(g, e, (14 - p) * AimAtPlayer(g, e) + (p - 13) * 180 - 10 + 20 * i);
    }
  }
  g.enemyFireTimer[e] = 200;
}
