// Boss pattern 106: the steps every call runs (drift, arrival, the boss's record kept on its
// position), the choice of phase by hit points, and the shared firing and escort steps.
#include "enemies/boss106.h"

#include <algorithm>

#include "enemies/boss_rules.h"
#include "enemies/bosses.h"
#include "enemies/move_enemy.h"
#include "shell/geometry.h"
#include "shell/numeric.h"

namespace boss106 {

int Fight::NewestLaser() const { return static_cast<int>(num::Mod(g.laserNext + 11, kLaserSlots)); }
int Fight::SecondNewestLaser() const { return static_cast<int>(num::Mod(g.laserNext + 10, kLaserSlots)); }

void Fight::OpenLaser(int16_t duration, float width, float heading) {
  ::OpenLaser(g, e, g.enemyPos[e], duration, width, heading);
}

void Fight::Fire(float speed, double heading, uint8_t kind, int ring) {
  SpawnBullet(g, e, g.bossPos, speed, heading, kind, ring);
}

void Fight::FireFrom(const Point& start, float speed, double heading, uint8_t kind, int ring) {
  const int s = g.bulletNext[e];
  SpawnBullet(g, e, g.bossPos, speed, heading, kind, ring);
  g.bulletPos[e][s] = start;
}

// Scores a live escort and starts its explosion; one already destroyed has its explosion ended.
void Fight::DestroyEscort(int r) { ::DestroyEscort(g, r); }

void Fight::DestroyEscorts() {
  DestroyEscort(e0);
  DestroyEscort(e1);
}

bool Fight::EscortsClearedOf(uint8_t pattern) const {
  return g.enemyBlast[e1] % 20 == 0 && g.enemyPattern[e1] == pattern && g.enemyBlast[e0] % 20 == 0;
}

// New escorts wait above the screen at y -150 and come down to the line y 75.
void Fight::SendInEscorts(uint8_t pattern, uint8_t strength) {
  for (int r : {e0, e1}) {
    g.enemyPattern[r] = pattern;
    g.enemyBlast[r] = 0;
    g.enemyHpMax[r] = strength;
    g.enemyHp[r] = strength;
    g.enemyPos[r].y = -150;
  }
}

void Fight::EscortsComeDown() {
  for (int r : {e0, e1}) {
    float& y = g.enemyPos[r].y;
    if (y < 75) y += 1.5f * g.frameStep;
    else if (y > 75) y = 75;
  }
}

void Fight::SetEscortPatterns(uint8_t pattern) {
  g.enemyPattern[e0] = pattern;
  g.enemyPattern[e1] = pattern;
}

namespace {

// Stands at x 150; below 50 hit points it sways between 100 and 200.
void Drift(Fight& f) {
  GameState& g = f.g;
  if (!InGatePhase(g) && g.bossHp < 50) {
    SwayStep(g);
    g.enemyPos[f.e] = g.bossPos;
    TurnAtSwayEdges(g);
  } else {
    g.bossPos.x = 150;
  }
}

void RunPhase(Fight& f) {
  const int hp = f.g.bossHp;
  if (f.g.scrollY <= 400) return;
  if (hp >= 220) Phase1(f);
  else if (hp >= 190) Phase2(f);
  else if (hp >= 150) Phase3(f);
  else if (hp >= 120) Phase4(f);
  else if (hp > 90) Phase5(f);
  else if (hp > 50) Phase6(f);
  else if (hp != 0) Phase7(f);
}

}  // namespace
}  // namespace boss106

void MoveBoss106(GameState& g) {
  const int e = g.enemyCount - 1;
  if (e < 2) return;  // a stage too small to hold the two escorts
  boss106::Fight f{g, e, e - 2, e - 1};
  boss106::Drift(f);
  if (g.bossPos.y < 75 && !InGatePhase(g)) {  // arrival: the first volley starts at slot 0
    g.bossPos.y = g.bossTriggerY + 75;
    g.bulletNext[e] = 0;
  } else {
    boss106::RunPhase(f);
  }
  g.enemyPos[e] = g.bossPos;
}
