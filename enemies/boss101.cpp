// Boss pattern 101, three phases by hit points:
//  120 and up: a fan of lasers every 200 steps, its width and number set by the escorts it has
//              lost, and single aimed shots below 140;
//  60 to 119:  the old escort is destroyed and a new one may come in with downward lasers,
//              a long central laser every 400 steps and alternating fans of five and six;
//  1 to 59:    the boss stops at the centre, turns one wide laser slowly after the ship and
//              alternates heavy arcs with twin streams that grow denser as it weakens.
// bossWork(0) is the phase mark, bossWork(1) the bullet cooldown; neither is reset between
// fights.
#include <cmath>

#include "enemies/boss_rules.h"
#include "enemies/bosses.h"
#include "enemies/move_enemy.h"
#include "platform/core/exact_math.h"
#include "shell/geometry.h"
#include "shell/numeric.h"

namespace {

constexpr int kBossRing = 50;
constexpr int kShotRing = 25;  // the single aimed shots of the first phase

// A laser of the boss from enemyPos(e) in the next slot.
void OpenBossLaser(GameState& g, int e, int16_t duration, float width, float heading) {
  OpenLaser(g, e, g.enemyPos[e], duration, width, heading);
}

// The lasers that stand in for lost escorts: four thin ones when both are gone, two when one is.
void OpenEscortLasers(GameState& g, int e) {
  const int n = g.enemyCount;
  if (n < 3) return;
  const bool firstGone = g.enemyHp[n - 3] == 0;
  const bool secondGone = g.enemyHp[n - 2] == 0;
  if (firstGone && secondGone) {
    for (float heading : {140.0f, 160.0f, 200.0f, 220.0f}) OpenBossLaser(g, e, 100, 2.0f, heading);
  } else if (firstGone || secondGone) {
    for (float heading : {150.0f, 210.0f}) OpenBossLaser(g, e, 100, 3.0f, heading);
  }
}

// Destroys the escort: points and an explosion for records that still had hit points; records
// already gone are set to the resting explosion value.
void DestroyBothEscorts(GameState& g) {
  for (int j = g.enemyCount - 3; j <= g.enemyCount - 2; ++j) {
    if (j < 0) continue;
    DestroyEscort(g, j);
  }
}

void Sway(GameState& g, int e) {
  if (g.bossPos.x == 150 && g.bossHp < 60) return;  // stopped at the centre for the last phase
  // Half a pixel per frame step.
  g.bossPos.x += (g.bossDirX - 1) / static_cast<float>(3 - g.frameStep);
  TurnAtSwayEdges(g);
  g.enemyPos[e] = g.bossPos;
}

void PhaseOne(GameState& g, int e) {
  if (g.enemyFireTimer[e] == 0) {
    OpenBossLaser(g, e, 100, 5.0f, 180);
    OpenEscortLasers(g, e);
    g.enemyFireTimer[e] = 200;
  }
  const int beat = g.playerPos.y < 150 ? 10 : 20;
  if (num::Mod(g.enemyFireTimer[e], beat) != 0) return;
  if (g.bossHp >= 140) return;
  SpawnBullet(g, e, g.enemyPos[e], 2.5f, BossAim(g), 0, kShotRing);
}

// Brings in the new escort from above at x 75 and 225 with downward lasers, lets it come down
// to y 75 and, once the boss is down to 90, switches it to aimed lasers.
void NewEscort(GameState& g) {
  const int n = g.enemyCount;
  for (int i = 0; i <= 1; ++i) {
    const int j = n - 3 + i;
    if (j < 0) continue;
    if (g.bossWork[0] == 1 && BlastAtRest(g.enemyBlast[n - 3]) && BlastAtRest(g.enemyBlast[n - 2])) {
      g.enemyHpMax[j] = 80;
      g.enemyHp[j] = 80;
      g.enemyPos[j] = Point{75.0f + 150 * i, -150};
      g.enemyBlast[j] = 0;
      g.enemyPattern[j] = 12;
      g.bossWork[0] = static_cast<int16_t>(i + 1);
    } else if (g.enemyPos[j].y <= 75) {
      g.enemyPos[j].y += 1.5f;  // per call, not scaled by the frame step
    } else if (g.bossWork[0] == 2 && g.bossHp <= 90) {
      g.enemyPattern[j] = 11;
      g.bossWork[0] = static_cast<int16_t>(i + 2);
    }
  }
}

void PhaseTwo(GameState& g, int e) {
  const int sA = g.specialAlert;
  if (g.bossWork[0] == 0) {
    DestroyBothEscorts(g);
    g.bossWork[0] = 1;
  }
  if (g.enemyCount >= 3) NewEscort(g);
  g.bossWork[1] = static_cast<int16_t>(MaxSingle(g.bossWork[1] - g.frameStep, 0));
  if (g.enemyFireTimer[e] == 0) {
    // The central laser follows a ship that hides at the sides.
    const bool aside = g.playerPos.x < 75 || g.playerPos.x > 225;
    OpenBossLaser(g, e, 160, 5.0f, aside ? BossAim(g) : 180.0f);
    OpenEscortLasers(g, e);
    g.enemyFireTimer[e] = 400;
  }
  if (g.bossWork[1] != 0) return;
  const int step = g.frameStep;
  if (g.bossWork[0] <= 5) {
    for (int i = 0; i <= 4; ++i) SpawnBullet(g, e, g.bossPos, 2.5f, BossAim(g) - 30.0 + 15 * i, 0, kBossRing);
    g.bossWork[0] = 10;
    g.bossWork[1] = static_cast<int16_t>(50 - 40 * sA);
    // Under the alert each five-fan also brings the next laser 40 steps closer.
    g.enemyFireTimer[e] = static_cast<int16_t>(num::IntDiv(g.enemyFireTimer[e] - 40 * sA, step) * step);
  } else if (g.bossWork[0] == 10) {
    for (int i = 0; i <= 5; ++i) SpawnBullet(g, e, g.bossPos, 2.5f, BossAim(g) - 37.5 + 15 * i, 0, kBossRing);
    g.bossWork[0] = 5;
    g.bossWork[1] = 50;
    g.enemyFireTimer[e] = static_cast<int16_t>(num::IntDiv(g.enemyFireTimer[e], step) * step);
  }
}

// Six heavy bullets in a narrow arc, slowest at its ends.
void HeavyArc(GameState& g, int e) {
  for (int i = 0; i <= 5; ++i) {
    const float speed = static_cast<float>(2.5 - std::fabs(i - 2.5) / 12);
    SpawnBullet(g, e, g.bossPos, speed, BossAim(g) - 7.5 + 3 * i, 1, kBossRing);
  }
}

// Pairs of bullets 20 pixels to either side of the line of fire, each pair 0.2 faster.
void TwinStream(GameState& g, int e) {
  const int last = static_cast<int>(num::IntDiv(60 - g.bossHp, 20)) * 2 + 1;
  for (int i = 0; i <= last; ++i) {
    const float a = BossAim(g);
    const double side = (a + 180.0 * (i % 2)) * kDegToRad;
    const int s = g.bulletNext[e];
    g.bulletPos[e][s] = Point{static_cast<float>(g.bossPos.x - 20 * exact::Cos(side)),
                              static_cast<float>(g.bossPos.y - 20 * exact::Sin(side))};
    g.bulletSpeed[e][s] = static_cast<float>(2.5 + 0.2 * (i / 2));
    g.bulletKind[e][s] = 0;
    g.bulletAngle[e][s] = num::StoreInteger(a);
    g.bulletState[e][s] = 1;
    g.bulletBounces[e][s] = 0;
    g.bulletNext[e] = static_cast<uint8_t>(num::Mod(s + 1, kBossRing));
  }
}

void PhaseThree(GameState& g, int e) {
  const int sA = g.specialAlert;
  if (num::Mod(g.bossWork[0], 5) == 0) {
    DestroyBothEscorts(g);
    g.bossWork[0] = 6;
  }
  g.bossWork[1] = static_cast<int16_t>(MaxSingle(g.bossWork[1] - g.frameStep, 0));
  if (g.enemyFireTimer[e] == 0 && g.bossPos.x == 150) {
    // The wide laser takes the slot after laserNext and leaves laserNext pointing at it, so
    // the steering below finds it there.
    g.laserNext = static_cast<uint8_t>(num::Mod(g.laserNext + 1, kLaserSlots));
    const int k = g.laserNext;
    g.laserDuration[k] = 140;
    g.laserOwner[k] = static_cast<uint8_t>(e);
    g.laserTimer[k] = 140;
    g.laserWidth[k] = 30.0f;
    g.laserOrigin[k] = g.enemyPos[e];
    g.laserAngle[k] = BossAim(g);
    g.enemyFireTimer[e] = static_cast<int16_t>(300 - 50 * sA);
  }
  if (g.bossWork[1] == 0) {
    const int16_t pause = num::StoreInteger(MaxSingle(g.bossHp - 20 * sA, 50 - 20 * sA));
    if (g.bossWork[0] == 6) {
      HeavyArc(g, e);
      g.bossWork[1] = pause;
      g.bossWork[0] = 7;
    } else if (g.bossWork[0] == 7) {
      TwinStream(g, e);
      g.bossWork[1] = pause;
      g.bossWork[0] = 6;
    }
  }
  // Turns whatever laser the slot holds towards the ship, 0.2 degrees per frame step.
  const int k = g.laserNext;
  if (g.laserAngle[k] < BossAim(g)) g.laserAngle[k] += 0.2 * g.frameStep;
  if (g.laserAngle[k] > BossAim(g)) g.laserAngle[k] -= 0.2 * g.frameStep;
}

}  // namespace

void MoveBoss101(GameState& g) {
  const int e = g.enemyCount - 1;
  Sway(g, e);
  if (g.bossPos.y < 75) {
    g.bossPos.y = g.bossTriggerY + 75;
    return;
  }
  if (g.scrollY <= 400 || g.bossHp == 0) return;
  if (g.bossHp >= 120) PhaseOne(g, e);
  else if (g.bossHp >= 60) PhaseTwo(g, e);
  else if (g.bossHp > 0) PhaseThree(g, e);
}
