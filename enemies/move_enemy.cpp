// The behaviour dispatch by pattern number, and the two spawn steps every behaviour uses.
#include "enemies/move_enemy.h"

#include "enemies/bosses.h"
#include "enemies/patterns.h"
#include "shell/numeric.h"

namespace {

// Pattern 99, a barrier: it drifts by the scroll speed once per call, without the frame step,
// so at the halved frame rate it lags behind the background.
void MoveBarrier(GameState& g, int e) { g.enemyPos[e].y += g.scrollSpeed; }

}  // namespace

void MoveEnemy(GameState& g, uint8_t& pattern) {
  const int e = g.loopIndex;
  if (e < 0 || e >= static_cast<int>(g.enemyPos.size())) return;  // no stage loaded
  const int p = pattern;
  if (p <= 2) MoveFalling(g, e, p);
  else if (p <= 6) MoveAimedShot(g, e, p);
  else if (p <= 10) MoveSettleAndFan(g, e, p);
  else if (p <= 14) MoveLaserEnemy(g, e, p);
  else if (p <= 18) MoveRing(g, e, p);
  else if (p <= 22) MoveStream(g, e, p);
  else if (p <= 25) MoveHeavyBurst(g, e, p);
  else if (p <= 29) MoveSideTurret(g, e, p);
  else if (p == 99) MoveBarrier(g, e);
  else if (p == 100) MoveBoss100(g);
  else if (p == 101) MoveBoss101(g);
  else if (p == 102) MoveBoss102(g);
  else if (p == 103) MoveBoss103(g);
  else if (p == 105) MoveBoss105(g);
  else if (p == 106) MoveBoss106(g);
  // Every other number does nothing at all: the enemy does not even drift.
}

void SpawnBullet(GameState& g, int e, const Point& origin, float speed, double heading, uint8_t kind, int ring) {
  const int s = g.bulletNext[e];
  // Exactly at origin + (0, 5), where the stage loop recognises a fresh bullet for its sound.
  g.bulletPos[e][s] = Point{origin.x, origin.y + 5.0f};
  g.bulletSpeed[e][s] = speed;
  g.bulletKind[e][s] = kind;
  g.bulletState[e][s] = 1;
  g.bulletBounces[e][s] = 0;
  g.bulletAngle[e][s] = num::StoreInteger(heading);
  // A new bullet simply overwrites whatever its slot held.
  g.bulletNext[e] = static_cast<uint8_t>(num::Mod(s + 1, ring));
}

void SpawnLaser(GameState& g, int e, float heading) { OpenLaser(g, e, g.enemyPos[e], 100, 5.0f, heading); }

int OpenLaser(GameState& g, int e, const Point& origin, int16_t duration, float width, float heading) {
  const int k = g.laserNext;
  g.laserDuration[k] = duration;
  g.laserOwner[k] = static_cast<uint8_t>(e);
  g.laserTimer[k] = g.laserDuration[k];
  g.laserWidth[k] = width;
  g.laserOrigin[k] = origin;
  g.laserAngle[k] = heading;  // laser headings stay unrounded
  g.laserNext = static_cast<uint8_t>(num::Mod(k + 1, kLaserSlots));
  return k;
}
