// Boss pattern 103, fighting with the two records before it as escorts, in four phases by
// hit points:
//  150 and up: a pair of beams that follows the ship, while the escorts alternate fans;
//  100 to 149: six-bullet volleys cycling through three spreads, faster for each escort lost;
//              the escorts come back as double-laser turrets;
//  50 to 99:   downward fans of 24 and 20 alternating, an aimed stream and short laser pairs;
//              the escorts come back as strong single-laser turrets;
//  1 to 49:    it drifts, fires three kinds of aimed volley and every 150 calls (100 under the
//              special alert) opens a laser pair that tracks the ship.
// bossWork carries laser slots, escort marks and counters from phase to phase (and from fight
// to fight: it is never reset).
#include <algorithm>
#include <cmath>

#include "enemies/boss_rules.h"
#include "enemies/bosses.h"
#include "enemies/move_enemy.h"
#include "shell/geometry.h"
#include "shell/numeric.h"

namespace {

// Slot moduli of the volleys of phases 2, 3 and 4.
constexpr int kSpreadRing = 36;
constexpr int kFanRing = 44;
constexpr int kArcRing = 48;
constexpr int kStreamSlot = 44;  // the aimed stream of phase 3 takes slots 44 to 48, outside the fans

// The escorts E1 and E2 (j = 0, 1): the two records before the boss.
int Escort(const GameState& g, int j) { return g.enemyCount - 3 + j; }

// A laser slot named by a value of bossWork, always inside the table.
int LaserSlot(long long v) { return static_cast<int>(((v % kLaserSlots) + kLaserSlots) % kLaserSlots); }

// An explosion is over (or never started) once its counter rests at 0 or at 20 and above.
bool EscortsAtRest(const GameState& g) {
  return BlastAtRest(g.enemyBlast[Escort(g, 1)]) && BlastAtRest(g.enemyBlast[Escort(g, 0)]);
}

// Opens a laser of the boss from enemyPos(e) in slot laserNext and returns that slot.
int OpenBossLaser(GameState& g, int e, int16_t duration, float width, float heading) {
  return OpenLaser(g, e, g.enemyPos[e], duration, width, heading);
}

// A bullet of the boss in a named slot; bulletNext is left alone.
void FireInSlot(GameState& g, int e, int s, float speed, uint8_t kind, double heading) {
  g.bulletPos[e][s] = Point{g.bossPos.x, g.bossPos.y + 5};
  g.bulletSpeed[e][s] = speed;
  g.bulletKind[e][s] = kind;
  g.bulletState[e][s] = 1;
  g.bulletBounces[e][s] = 0;
  g.bulletAngle[e][s] = num::StoreInteger(heading);
}

// Drifts below 50 hit points, turning the tracked laser pair (slots bossWork(1) and the one
// after) towards the ship; otherwise it stands at the centre.
void DriftAndTrack(GameState& g, int e) {
  if (InGatePhase(g) || g.bossHp >= 50) {
    g.bossPos.x = 150;
    return;
  }
  SwayStep(g);
  g.enemyPos[e] = g.bossPos;
  TurnAtSwayEdges(g);
  // Below 0 the value names no laser slot (another boss left it there).
  if (g.bossWork[1] < 0 || g.bossWork[1] >= 20) return;
  const int p = LaserSlot(g.bossWork[1]);
  const int q = LaserSlot(g.bossWork[1] + 1);
  if (g.laserAngle[p] + 10 > BossAim(g)) {
    g.laserAngle[p] -= 0.1 * g.frameStep;
    g.laserAngle[q] -= 0.1;
  } else if (g.laserAngle[p] + 10 < BossAim(g)) {
    g.laserAngle[p] += 0.1 * g.frameStep;
    g.laserAngle[q] += 0.1;
  }
}

// The first beam's steps are scaled by the frame step, the second's are not.
void TurnPair(GameState& g, int p, int q, double step) {
  g.laserAngle[p] += step * g.frameStep;
  g.laserAngle[q] += step;
}

void PhaseOne(GameState& g, int e) {
  if (g.enemyFireTimer[e] == kHeldFireTimer) {
    // First call after arrival: two beams that last while the boss lives.
    for (int j = 0; j <= 1; ++j) {
      const int k = OpenBossLaser(g, e, kHeldFireTimer, 5.0f, BossAim(g) - 10 + 20 * j);
      g.bossWork[0] = static_cast<int16_t>((k - j + 12) % 12);
    }
    g.enemyFireTimer[e] = 10;
  } else {
    // The beams, 20 degrees apart, follow the ship; with the ship between them they drift
    // towards pointing straight down.
    const int p = LaserSlot(g.bossWork[0]);
    const int q = LaserSlot(g.bossWork[0] + 1);
    if (g.laserAngle[q] < BossAim(g)) {
      TurnPair(g, p, q, 0.5);
    } else if (g.laserAngle[p] > BossAim(g)) {
      TurnPair(g, p, q, -0.5);
    } else {
      const double c = num::IntFloor(g.laserAngle[p] + 10);
      if (c < 180) TurnPair(g, p, q, 0.1);
      if (c > 180) TurnPair(g, p, q, -0.1);
    }
  }
  // Each escort switches between the four-bullet and the three-bullet fan (7 and 9) whenever
  // its timer is on a multiple of 100.
  for (int j = 0; j <= 1; ++j) {
    const int ej = Escort(g, j);
    if (num::Mod(g.enemyFireTimer[ej], 100) != 0) continue;
    const long long p = g.enemyPattern[ej];
    g.enemyPattern[ej] = static_cast<uint8_t>((num::Mod(num::IntDiv(p - 1, 2), 2) + 4) * 2 - 1);
  }
}

void PhaseTwoEscorts(GameState& g) {
  for (int j = 0; j <= 1; ++j) {
    const int ej = Escort(g, j);
    if (EscortsAtRest(g) && g.enemyPattern[ej] < 10 && num::Mod(g.bossWork[0], 5) == 0) {
      // Back as a double-laser turret.
      g.enemyHpMax[ej] = 20;
      g.enemyHp[ej] = 20;
      g.enemyPos[ej].y = -150;
      g.enemyBlast[ej] = 0;
      g.enemyPattern[ej] = 14;
      if (g.enemyPattern[Escort(g, 1)] == 14 && g.enemyPattern[Escort(g, 0)] == 14) g.bossWork[0] = 1;
    } else if (g.enemyPos[ej].y <= 75) {
      g.enemyPos[ej].y += 1.5f;  // per call, not scaled by the frame step
    } else if (g.enemyHp[Escort(g, 1 - j)] == 0 && num::Mod(g.bossWork[0], 5) == 1) {
      g.enemyPattern[ej] = 11;  // the survivor turns to aimed single lasers
    }
  }
  // bossWork(0) \ 15 counts the escorts lost, bossWork(0) Mod 5 is their stage.
  const bool firstGone = g.enemyHp[Escort(g, 0)] == 0;
  const bool secondGone = g.enemyHp[Escort(g, 1)] == 0;
  if (firstGone && secondGone) {
    g.bossWork[0] = static_cast<int16_t>(num::Mod(g.bossWork[0], 5) + 30);
  } else if (firstGone || secondGone) {
    g.bossWork[0] = static_cast<int16_t>(num::Mod(g.bossWork[0], 5) + 15);
  }
}

// Six bullets in one of three spreads, chosen by the slot each bullet takes.
void SpreadVolley(GameState& g, int e) {
  const float sA = g.specialAlert;
  for (int i = 0; i <= 5; ++i) {
    const int t = static_cast<int>(num::Mod(num::IntDiv(g.bulletNext[e], 6), 3));
    const double a = BossAim(g);
    if (t == 0) SpawnBullet(g, e, g.bossPos, 2.5f + 0.5f * sA, a - 5 + 10 * (i - 2), 0, kSpreadRing);
    else if (t == 1) SpawnBullet(g, e, g.bossPos, 4.0f + 0.5f * sA, a - 2.25 + 4.5 * (i - 2), 1, kSpreadRing);
    else SpawnBullet(g, e, g.bossPos, 3.0f + 0.5f * sA, a - 0.7 + 1.4 * (i - 2), 0, kSpreadRing);
  }
  const bool nextIsWide = num::Mod(num::IntDiv(g.bulletNext[e], 6), 3) == 0;
  g.enemyFireTimer[e] = static_cast<int16_t>(60 - 15 * (nextIsWide ? 1 : 0) - 15 * num::IntDiv(g.bossWork[0], 15));
}

void PhaseTwo(GameState& g, int e) {
  const int sA = g.specialAlert;
  const int e1 = Escort(g, 0);
  if ((g.enemyPattern[e1] == 7 || g.enemyPattern[e1] == 9) &&
      g.laserDuration[LaserSlot(g.bossWork[0])] == kHeldFireTimer) {
    // Entry: the phase-1 beams close and the escorts are destroyed.
    for (int j = 0; j <= 1; ++j) {
      const int k = LaserSlot(g.bossWork[0] + j);
      g.laserDuration[k] = 1;
      g.laserTimer[k] = 1;
      DestroyEscort(g, Escort(g, j), 20);
    }
    g.bossWork[0] = 0;
    g.bossWork[1] = 70;
  }
  g.bossWork[1] = static_cast<int16_t>(std::max(g.bossWork[1] - g.frameStep, 0));
  PhaseTwoEscorts(g);
  if (g.bossWork[1] == 0 && sA == 1) {
    const int k = OpenBossLaser(g, e, 80, 6.0f, BossAim(g));
    g.bossWork[0] = static_cast<int16_t>((k + 10) % 12);
    g.bossWork[1] = 100;
  }
  if (g.enemyFireTimer[e] == 0) SpreadVolley(g, e);
}

// Six groups of four (24 bullets, from 105 degrees) or five groups (20, from 120) downwards,
// each group a heavy bullet followed by three faster ones turned further.
void DownwardFan(GameState& g, int e, int count, int base, int turn, int h) {
  const int sA = g.specialAlert;
  for (int i = 0; i < count; ++i) {
    const int r = i % 4;
    const float speed = static_cast<float>(3.5 + (0.4 + 0.1 * sA) * r - h / 2.0);
    SpawnBullet(g, e, g.bossPos, speed, base + 30 * (i / 4) + turn * (4 - h) * r, r == 0 ? 1 : 0, kFanRing);
  }
  g.enemyFireTimer[e] = static_cast<int16_t>(10 * h + 60 - 10 * sA);
}

void PhaseThree(GameState& g, int e) {
  const int sA = g.specialAlert;
  if (g.enemyHpMax[Escort(g, 0)] != 200) {
    // Entry: the escorts' lasers close and the escorts are destroyed.
    for (int j = 0; j <= 1; ++j) {
      g.laserTimer[LaserSlot(g.bossWork[0] + j)] = 1;
      DestroyEscort(g, Escort(g, j), 10);
      g.enemyHpMax[Escort(g, j)] = 200;
    }
    g.bossWork[0] = 37;
  }
  for (int j = 0; j <= 1; ++j) {
    const int ej = Escort(g, j);
    if (EscortsAtRest(g) && g.bossWork[0] == 37) {
      // Back as a strong single-laser turret.
      g.enemyHpMax[ej] = 200;
      g.enemyHp[ej] = 200;
      g.enemyPos[ej].y = -150;
      g.enemyBlast[ej] = 0;
      g.enemyFireTimer[ej] = 0;
      g.enemyPattern[ej] = 11;
      g.bossWork[0] = static_cast<int16_t>(37 + j);
    } else if (g.bossWork[0] >= 38 && g.enemyPos[ej].y < 75) {
      g.enemyPos[ej].y = MinSingle(g.enemyPos[ej].y + 1.5f, 75);
      g.bossWork[0] = 40;
    }
  }
  g.bossWork[1] = static_cast<int16_t>(std::max(g.bossWork[1] - g.frameStep, 0));
  const long long half = num::IntDiv(g.bulletNext[e], 24);
  const bool ready = g.enemyFireTimer[e] == 0;
  if (half == 0 && ready) {
    for (int j = 0; j <= 1; ++j) OpenBossLaser(g, e, 50, 5.0f, BossAim(g) - 10 + 20 * j);
  }
  const int h = static_cast<int>(num::IntDiv(num::StoreInteger(std::max(g.bossHp - 60, 0)), 10));
  if (half == 0 && ready) DownwardFan(g, e, 24, 105, 1, h);
  else if (half == 1 && ready) DownwardFan(g, e, 20, 120, -1, h);
  if (g.bossWork[1] == 0) {
    for (int i = 0; i <= 4; ++i) {
      FireInSlot(g, e, kStreamSlot + i, static_cast<float>(5.0 + 0.4 * i + 0.3 * sA), 0, BossAim(g));
    }
    g.bossWork[1] = static_cast<int16_t>(90 - 30 * sA);
  }
}

void AimedVolley(GameState& g, int e) {
  const int sA = g.specialAlert;
  const int t = static_cast<int>(num::Mod(num::IntDiv(g.bulletNext[e], 6), 4));
  const int d = static_cast<int>(num::IntDiv(50 - g.bossHp, 5));
  if (t == 0) {
    for (int i = 0; i <= 5; ++i) SpawnBullet(g, e, g.bossPos, 2.5f, BossAim(g) - 5.0 + 10 * (i - 2), 0, kArcRing);
    g.enemyFireTimer[e] = static_cast<int16_t>(30 - d);
  } else if (t == 1) {
    for (int i = 0; i <= 5; ++i)
      SpawnBullet(g, e, g.bossPos, static_cast<float>(2.0 + 0.2 * i), BossAim(g), 0, kArcRing);
    g.enemyFireTimer[e] = static_cast<int16_t>(30 - d);
  } else {
    // A heavy arc, slowest at its ends: 4 bullets, up to 12 under the alert at low hit points.
    const float m = MaxSingle(static_cast<float>(num::IntDiv(g.bossHp, 10)), 4.0f - 4 * sA);
    for (int i = num::StoreInteger(m); i <= num::StoreInteger(11 - m); ++i) {
      const float speed = static_cast<float>(2.5 - std::fabs(i - 5.5) / 12);
      SpawnBullet(g, e, g.bossPos, speed, BossAim(g) - 1.0 + 2 * (i - 5), 1, kArcRing);
    }
    g.enemyFireTimer[e] = static_cast<int16_t>(60 - d);
  }
}

void PhaseFour(GameState& g, int e) {
  const int sA = g.specialAlert;
  g.enemyPattern[Escort(g, 1)] = 13;
  g.enemyPattern[Escort(g, 0)] = 13;
  if (g.enemyFireTimer[e] == 0) AimedVolley(g, e);
  g.bossWork[0] = static_cast<int16_t>(num::Mod(g.bossWork[0] + 1, 150 - 50 * sA));
  if (g.bossWork[0] == 0) {
    // A new pair that the drift step turns after the ship.
    g.bossWork[1] = g.laserNext;
    for (int j = 0; j <= 1; ++j) OpenBossLaser(g, e, 50, 5.0f, BossAim(g) - 10 + 20 * j);
  } else if (g.bossWork[0] == 50) {
    g.bossWork[1] = 255;  // tracking ends
  }
}

}  // namespace

void MoveBoss103(GameState& g) {
  const int e = g.enemyCount - 1;
  DriftAndTrack(g, e);
  if (g.bossPos.y < 75 && !InGatePhase(g)) {
    // Arrival: marks the next laser slot and the fire timer for phase 1's beams.
    g.bossPos.y = g.bossTriggerY + 75;
    g.laserDuration[g.laserNext] = kHeldFireTimer;
    g.enemyFireTimer[e] = kHeldFireTimer;
  } else if (g.scrollY > 400 && g.bossHp != 0 && g.enemyCount >= 3) {
    if (g.bossHp >= 150) PhaseOne(g, e);
    else if (g.bossHp >= 100) PhaseTwo(g, e);
    else if (g.bossHp >= 50) PhaseThree(g, e);
    else PhaseFour(g, e);
  }
  g.enemyPos[e] = g.bossPos;
}
