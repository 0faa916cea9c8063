// Boss pattern 102. While strong (150 and up) it sways and showers the lower screen with a
// fixed fan. Weakened, it stops at the first edge of its path it reaches, opens a narrow beam
// downwards every 220 steps that swings after the ship within a small arc, and fires aimed
// five-fans and heavy pairs to both lower sides on the beat of bossWork(1); from 110 down the
// pairs wobble, and from 50 down it sways again.
// bossWork(0) = 7 * mode + wobble phase; bossWork(1) is the beat counter. Neither is reset
// between fights.
#include <algorithm>
#include <cstdlib>

#include "enemies/boss_rules.h"
#include "enemies/bosses.h"
#include "enemies/move_enemy.h"
#include "shell/geometry.h"
#include "shell/numeric.h"

namespace {

constexpr int kBossRing = 50;

int Mode(const GameState& g) { return static_cast<int>(num::IntDiv(g.bossWork[0], 7)); }
int Wobble(const GameState& g) { return static_cast<int>(num::Mod(g.bossWork[0], 7)); }

// The beam's arc: 175 to 185 degrees, 150 to 210 under the special alert.
float BeamLow(int sA) { return 175.0f - 25 * sA; }
float BeamHigh(int sA) { return 185.0f + 25 * sA; }

void Sway(GameState& g, int e) {
  const bool atEdge = num::Mod(num::StoreLong(g.bossPos.x), 100) == 0;
  if (atEdge && g.bossHp < 150 && Mode(g) != 1) return;
  SwayStep(g);
  g.enemyPos[e] = g.bossPos;  // copied before the clamp
  TurnAtSwayEdges(g);
}

// Swings the newest laser after the ship at 0.1 degree per frame step, inside the arc;
// it acts on whatever laser that slot holds.
void SteerBeam(GameState& g) {
  const int sA = g.specialAlert;
  const int k = static_cast<int>(num::Mod(g.laserNext + 11, kLaserSlots));
  float& angle = g.laserAngle[k];
  if (angle < BossAim(g) && angle != BeamHigh(sA)) {
    angle = MinSingle(static_cast<float>(angle + 0.1 * g.frameStep), BeamHigh(sA));
  }
  if (angle > BossAim(g) && angle != BeamLow(sA)) {
    angle = MaxSingle(static_cast<float>(angle - 0.1 * g.frameStep), BeamLow(sA));
  }
}

// Six bullets from 130 to 230 degrees, or ten from 117 to 243 under the alert; not aimed.
void StrongFan(GameState& g, int e) {
  const int sA = g.specialAlert;
  for (int i = 0; i <= 5 + 4 * sA; ++i) {
    const int heading = (i - 2 - 2 * sA) * (20 - 6 * sA) + 170 + 3 * sA;
    SpawnBullet(g, e, g.bossPos, 2.3f, heading, 0, kBossRing);
  }
  g.enemyFireTimer[e] = 100;
}

// The narrow downward beam, opened aimed but limited to its arc.
void OpenBeam(GameState& g, int e) {
  const int sA = g.specialAlert;
  OpenLaser(g, e, g.bossPos, static_cast<int16_t>(110 - 10 * sA), 3.0f,
            180 + MaxSingle(-5.0f - 25 * sA, MinSingle(BossAim(g) - 180, 5.0f + 25 * sA)));
  g.enemyFireTimer[e] = static_cast<int16_t>(220 - 50 * sA);
}

// Two heavy bullets down-right and down-left, opening by up to 3 degrees with the wobble.
void HeavyPair(GameState& g, int e) {
  const int sA = g.specialAlert;
  const int d = std::abs(Wobble(g) - 3);
  for (int i = 0; i <= 1; ++i) {
    const int heading = 120 + 120 * i + d * (2 * i - 1);
    SpawnBullet(g, e, g.bossPos, static_cast<float>(3.0 + 0.5 * sA), heading, 1, kBossRing);
  }
  g.bossWork[1] = static_cast<int16_t>(num::Mod(g.bossWork[1] + 24, 240 - 144 * sA));
}

// The mode and wobble rules, each reading the current bossWork(0).
void UpdateMode(GameState& g) {
  int16_t& w = g.bossWork[0];
  if (Mode(g) == 1 && g.bossHp > 110) w = 0;
  if (num::Mod(w, 21) < 14 && g.bossHp <= 110) w = static_cast<int16_t>(w + 7);
  if (Mode(g) != 1 && g.bossHp <= 50) w = 7;
  if (g.bossHp > 50 && g.bossHp <= 110) {
    w = static_cast<int16_t>(7 * Mode(g) + num::Mod(w + 1, 7));
  } else {
    w = static_cast<int16_t>(7 * Mode(g) + 3);
  }
}

void WeakPhases(GameState& g, int e) {
  const int sA = g.specialAlert;
  // Counts down by the frame step but never skips a multiple of 12.
  const int beat = g.bossWork[1];
  g.bossWork[1] = static_cast<int16_t>(std::max<long long>(beat - g.frameStep, num::IntDiv(beat - 1, 12) * 12));
  if (g.enemyFireTimer[e] == 0) OpenBeam(g, e);
  if (g.bossWork[1] == 0) {
    for (int i = 0; i <= 4; ++i) {
      SpawnBullet(g, e, g.bossPos, 2.5f, BossAim(g) + (2.0 * i - 4) * (sA + 1), 0, kBossRing);
    }
  }
  if (num::Mod(g.bossWork[1], 12) == 0) HeavyPair(g, e);
  UpdateMode(g);
}

}  // namespace

void MoveBoss102(GameState& g) {
  const int e = g.enemyCount - 1;
  Sway(g, e);
  SteerBeam(g);
  if (g.bossPos.y < 75) {
    g.bossPos.y = g.bossTriggerY + 75;
    return;
  }
  if (g.bossHp >= 150) {
    if (g.enemyFireTimer[e] == 0) StrongFan(g, e);
  } else if (g.bossHp > 0) {
    WeakPhases(g, e);
  }
}
