// Enemy bullets in flight: the fan wave, the ship, the corridor walls and the screen's edges.
#include "platform/core/exact_math.h"
#include "play/stage_rules.h"
#include "shell/geometry.h"
#include "shell/numeric.h"
#include "shell/sound.h"

namespace {

void BulletHitsWall(GameState& g, int i, int j, int16_t newAngle) {
  if (g.reflectWalls == 1) {
    g.bulletBounces[i][j] = num::ClampByte(g.bulletBounces[i][j] + 1);
    g.bulletAngle[i][j] = newAngle;
  } else {
    g.bulletState[i][j] = 2;
  }
}

void FlyingBullet(GameState& g, int i, int j) {
  Point& p = g.bulletPos[i][j];
  uint8_t& state = g.bulletState[i][j];
  // The fan wave first cancels everything in a shrinking disc, then inside its ring.
  float t = MaxSingle(20.0f - g.fanPhase, 0);
  if ((g.fanPhase >= 1 && g.fanPhase <= 20 && 4 * t >= Distance(g.fanOrigin, p)) || InFanWave(g, p)) state = 2;
  // Still where its enemy released it: the enemy has just fired.
  if (p.y == g.enemyPos[i].y + 5 && p.x == g.enemyPos[i].x) SendCommand("play wavEShot notify from 0");
  double a = (g.bulletAngle[i][j] - 90) * kDegToRad;
  float speed = g.bulletSpeed[i][j];
  p.x = static_cast<float>(p.x + speed * exact::Cos(a) * g.frameStep);
  p.y = static_cast<float>(p.y + speed * exact::Sin(a) * g.frameStep + g.frameStep * g.scrollSpeed);
  if (Distance(p, g.playerPos) < 13 && ShipVulnerable(g) && g.shield != 0) {
    int kind = g.bulletKind[i][j];
    g.shield = num::StoreInteger(MaxSingle(static_cast<float>(g.shield - 200 + 75 * kind), 0));
    g.energy = num::StoreInteger(MaxSingle(static_cast<float>(g.energy - 50 - 50 * kind), 0));
    state = 2;
    SendCommand("play wavDam notify from 0");
    AddSpark(g, p);
  }
  int16_t angle = g.bulletAngle[i][j];
  if (p.y < 25 && g.scrollSpeed == 0) {
    BulletHitsWall(g, i, j, num::ClampInteger(180 - angle));
    if (g.reflectWalls == 1) p.y = 25;
  } else if (p.x < 25 && p.y - g.scrollY <= 150) {
    BulletHitsWall(g, i, j, num::ClampInteger(-angle));
    if (g.reflectWalls == 1) p.x = 25;
  } else if (p.x > 275 && p.y - g.scrollY <= 150) {
    BulletHitsWall(g, i, j, num::ClampInteger(-angle));
    if (g.reflectWalls == 1) p.x = 275;
  }
  if (g.bulletBounces[i][j] == 5) state = 2;
  // Bullets leave at the top or the bottom only, never at the sides.
  if (p.y >= 400 || p.y <= -10) state = 0;
}

}  // namespace

void BulletStep(GameState& g, int i) {
  g.bulletLast = static_cast<uint8_t>(i == g.enemyCount - 1 ? 49 : 24);
  for (int j = 0; j <= g.bulletLast; ++j) {
    uint8_t& state = g.bulletState[i][j];
    if (state == 1) {
      FlyingBullet(g, i, j);
    } else if (state >= 2) {
      int s = state + g.frameStep;
      state = static_cast<uint8_t>(num::Mod(s > 22 ? 22 : s, 22));
    }
  }
}
