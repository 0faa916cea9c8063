// Boss pattern 100: sways from side to side, commands the three records before it as its
// escort by rewriting their patterns to suit its own hit points, and fires aimed fans whose
// rhythm follows its hit points, the escorts it has lost and the special alert.
// It never writes its own enemyPos: only bossPos moves.
#include "enemies/boss_rules.h"
#include "enemies/bosses.h"
#include "enemies/move_enemy.h"
#include "shell/geometry.h"
#include "shell/numeric.h"

namespace {

constexpr int kBossRing = 50;

// Sways between x 100 and 200 at one pixel per frame step.
void Sway(GameState& g) {
  SwayStep(g);
  TurnAtSwayEdges(g);
}

// The escort's pattern for the boss's hit points: single aimed shots while it is strong,
// streams of five (heavy, then normal) as it weakens.
uint8_t EscortPattern(int hp) {
  if (hp >= 113 && hp <= 150) return 3;
  if (hp >= 76 && hp <= 112) return 4;
  if (hp >= 37 && hp <= 75) return 19;
  if (hp >= 0 && hp <= 36) return 21;
  return 3;
}

// Gives the escort (records N-2, N-3, N-4) its orders, also to the destroyed ones, and
// counts the lost escorts into bossWork(0).
void CommandEscort(GameState& g) {
  g.bossWork[0] = 0;
  for (int i = 0; i <= 2; ++i) {
    const int j = g.enemyCount - 2 - i;
    if (j < 0) continue;  // a stage too small to hold the whole escort
    g.enemyPattern[j] = EscortPattern(g.bossHp);
    if (g.enemyHp[j] == 0) ++g.bossWork[0];
  }
}

// Five bullets 10 degrees apart, centred on the ship, alternately 2.0 and 2.2 fast.
void StrongFan(GameState& g, int e) {
  const int sA = g.specialAlert;
  for (int i = 0; i <= 4; ++i) {
    const double heading = BossAim(g) - 20.0 + 10 * i;
    SpawnBullet(g, e, g.bossPos, static_cast<float>(2.0 + (i % 2) / 5.0), heading, 0, kBossRing);
  }
  g.enemyFireTimer[e] = num::StoreInteger(g.bossHp / 2.0 + 35 - 20 * g.bossWork[0] + 10 * (1 - sA));
  // A ship high up on the screen is pressed three times as hard.
  if (g.playerPos.y <= 150) g.enemyFireTimer[e] = num::StoreInteger(g.enemyFireTimer[e] / 3.0);
}

// A narrow aimed fan two degrees apart: six bullets, or ten faster ones under the alert.
void WeakFan(GameState& g, int e) {
  const int sA = g.specialAlert;
  for (int i = 2 - 2 * sA; i <= 7 + 2 * sA; ++i) {
    const double heading = BossAim(g) + 2.0 * i - 9;
    SpawnBullet(g, e, g.bossPos, static_cast<float>(2.5 + 0.5 * sA), heading, 0, kBossRing);
  }
  const double wait = MaxSingle(g.bossHp, 30) + 25 - 10 * g.bossWork[0] + 15 * (1 - sA);
  g.enemyFireTimer[e] = num::StoreInteger(wait);
}

}  // namespace

void MoveBoss100(GameState& g) {
  const int e = g.enemyCount - 1;
  Sway(g);
  CommandEscort(g);
  // Entry: the boss is only moved once the trigger line is 0, so this puts it at 75.
  if (g.bossPos.y < 75) {
    g.bossPos.y = g.bossTriggerY + 75;
    return;
  }
  if (g.enemyFireTimer[e] == 0 && g.bossHp > 75) {
    StrongFan(g, e);
  } else if (g.enemyFireTimer[e] <= 0 && g.bossHp != 0) {
    WeakFan(g, e);
  }
}
