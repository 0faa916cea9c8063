// Placeholder dispatch until the ordinary patterns land.
#include "enemies/move_enemy.h"

#include "enemies/bosses.h"

void MoveEnemy(GameState& g, uint8_t& pattern) {
  switch (pattern) {
    case 100: MoveBoss100(g); break;
    case 101: MoveBoss101(g); break;
    case 102: MoveBoss102(g); break;
    case 103: MoveBoss103(g); break;
    case 105: MoveBoss105(g); break;
    case 106: MoveBoss106(g); break;
    default: break;
  }
}

void SpawnBullet(GameState&, int, const Point&, float, double, uint8_t, int) {}
void SpawnLaser(GameState&, int, float) {}
