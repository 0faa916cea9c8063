// Patterns 26 to 29: turrets on the corridor sides that fire lasers across it, placed in
// linked pairs (26 before 27, 28 before 29; the stage loop destroys a pair together). 26
// fires to the right, the others to the left; 28 and 29 follow the ship's height while their
// next laser draws near. The beam of a 27 is harmless.
#include "enemies/move_enemy.h"
#include "enemies/patterns.h"

void MoveSideTurret(GameState& g, int e, int p) {
  DriftWithScroll(g, e);
  Point& pos = g.enemyPos[e];
  if (p / 28 == 1 && g.enemyFireTimer[e] <= 100) {
    // Per call, without the frame step; within 1.7 pixels the two steps can undo each other.
    if (pos.y < g.playerPos.y) pos.y += 1.7;
    if (pos.y > g.playerPos.y) pos.y -= 1.7;
  }
  if (g.enemyFireTimer[e] != 0 || pos.y < 50) return;
  SpawnLaser(g, e, static_cast<float>((p / 27) * 180 + 90));
  g.enemyFireTimer[e] = 200;
}
