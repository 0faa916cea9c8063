// Patterns 7 to 10: come down to the line y = 75, hover there firing a fan, creep down a
// tenth of a pixel per volley and, once past the line, fall away still firing. The last
// three records (the boss's escort and the boss) never leave the line.
#include <cmath>

#include "enemies/move_enemy.h"
#include "enemies/patterns.h"

namespace {

constexpr float kSettleLine = 75;

// Heading of bullet i of the fan: 7 and 9 aim at the ship, 8 and 10 fire straight down. The
// sum is a Single, rounded as a Single after every term, left to right.
float FanHeading(int p, float aim, int i) {
  float h;
  if (p <= 8) {
    h = static_cast<float>(8 - p) * aim;
    h += static_cast<float>((p / 8) * 180);
    h += 5.0f;
    h += static_cast<float>((i - 2) * 10);
  } else {
    h = static_cast<float>(10 - p) * aim;
    h += static_cast<float>((p / 10) * 180);
    h += static_cast<float>((i - 1) * 15);
  }
  return h;
}

}  // namespace

void MoveSettleAndFan(GameState& g, int e, int p) {
  const bool mayLeave = e < g.enemyCount - 3;
  Point& pos = g.enemyPos[e];
  const float fall = g.frameStep + g.frameStep * g.scrollSpeed;
  // Past the line: fall away.
  if (mayLeave && std::floor(pos.y) > kSettleLine) pos.y += fall;
  // Above the line: come down to it, and do not fire yet.
  if (std::floor(pos.y) < kSettleLine) {
    pos.y = MinSingle(pos.y + fall, kSettleLine);
    return;
  }
  if (g.enemyFireTimer[e] != 0) return;
  if (mayLeave) pos.y += 0.1 * g.frameStep;
  const int n = p <= 8 ? 4 : 3;
  for (int i = 0; i < n; ++i) {
    SpawnBullet(g, e, pos, 2.5f, FanHeading(p, AimAtPlayer(g, e), i), 0, kOrdinaryBulletRing);
  }
  g.enemyFireTimer[e] = 100;
}
