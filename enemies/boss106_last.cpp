// Boss pattern 106, phases 5 to 7 (119 hit points down to 1). The escorts are not sent in
// again: they stay destroyed and only their pattern numbers change, which marks each phase's
// entry as done. bossTarget remembers the ship's position for the volleys aimed at it.
#include <algorithm>

#include "enemies/boss106.h"
#include "enemies/boss_rules.h"
#include "shell/geometry.h"
#include "shell/numeric.h"

namespace boss106 {

namespace {

float AimAtTarget(const Fight& f) { return AngleTo(f.g.bossPos, f.g.bossTarget); }

void RememberShip(Fight& f) { f.g.bossTarget = f.g.playerPos; }

// Phase 5's volley cycle: 7 takes a target, 7 to 13 fire heavy pairs at it, 14 (and 0) five
// aimed bullets, a new target and a fan of seven, after which the count is 7 again.
void TargetVolley(Fight& f) {
  const int c = f.Work(0);
  if (num::Mod(c, 14) == 0) {
    for (int i = 0; i <= 4; ++i) f.Fire(static_cast<float>(5.0 + 0.4 * i), BossAim(f.g), 0);
  }
  if (num::Mod(c, 7) == 0) RememberShip(f);
  if (num::Mod(c / 7, 2) == 1) {
    for (int i = 0; i <= 1; ++i) f.Fire(3.0f, AimAtTarget(f) + 10.0 - 20 * i, 1);
    f.Work(0) = static_cast<int16_t>(num::Mod(c + 1, 28));
  } else {
    for (int i = 0; i <= 6; ++i) f.Fire(3.0f, AimAtTarget(f) + 3.0 * (i - 3), 0);
    f.Work(0) = 7;
  }
  f.Timer() = num::Mod(f.Work(0), 7) == 0 ? 30 : 3;
}

// Five lasers at 140 to 220, or six at 130 to 230, pointing down; the fans alternate.
void LaserFan(Fight& f) {
  const int m = f.Work(1) / 80;
  for (int i = 0; i <= m + 4; ++i) f.OpenLaser(90, 3.0f, static_cast<float>(180 + 20 * (i - 2) - 10 * m));
  f.Work(1) = static_cast<int16_t>(80 * (1 - m) + 79);
}

// Phase 6's volleys: aimed fans of five getting faster through the cycle, between them
// triplets of heavy, normal and heavy bullets.
void RisingFans(Fight& f) {
  const int c = f.Work(0);
  if (c % 2 == 0) {
    for (int i = 0; i <= 4; ++i) f.Fire(static_cast<float>(c / 4.0 + 1.0), BossAim(f.g) + 15.0 * (i - 2), 0);
    f.Work(0) = static_cast<int16_t>(num::Mod(c + 1, 12));
    f.Timer() = 25;
  } else {
    for (int i = 0; i <= 2; ++i) f.Fire(4.0f, BossAim(f.g) + 10.0 * (i - 1), static_cast<uint8_t>(1 - i % 2));
    f.Work(0) = static_cast<int16_t>(num::Mod(c + 1, 12));
    f.Timer() = f.Work(0) == 0 ? 55 : 25;
  }
}

// Phase 7's twenty-step volley cycle.
void FinalVolley(Fight& f) {
  const int c = f.Work(0);
  if (c >= 0 && c <= 3) {  // three aimed rows of five speeds
    for (int i = 0; i <= 14; ++i) {
      f.Fire(static_cast<float>(4.0 + 0.2 * (i % 5)), BossAim(f.g) + 10.0 * (i / 5 - 1),
             static_cast<uint8_t>(1 - i % 2));
    }
    f.Timer() = 30;
  } else if (c == 4) {  // the one heavy fan that ignores the ship
    for (int i = 0; i <= 14; ++i) f.Fire(static_cast<float>(2.0 + 0.5 * (i % 2)), 180 + 5 * (i - 7), 1);
    f.Timer() = 45;
  } else if (c >= 5 && c <= 9) {
    for (int i = 0; i <= 3; ++i) f.Fire(static_cast<float>(5.0 + 0.5 * i), BossAim(f.g), 0);
    f.Timer() = c == 9 ? 30 : 5;
  } else if (c >= 10 && c <= 19) {  // a pair closing in on the remembered point
    if (c == 10) RememberShip(f);
    for (int i = 0; i <= 1; ++i) f.Fire(5.0f, AimAtTarget(f) + 3.0 * (21 - c) * (1 - 2 * i), 0);
    f.Timer() = c == 19 ? 30 : 3;
  }
  f.Work(0) = static_cast<int16_t>(num::Mod(c + 1, 20));
}

}  // namespace

void Phase5(Fight& f) {
  GameState& g = f.g;
  if (g.enemyPattern[f.e1] == 11) {
    f.DestroyEscorts();
    f.SetEscortPatterns(7);
  }
  f.Work(1) = static_cast<int16_t>(std::max(f.Work(1) - g.frameStep, 0));
  if (f.Work(1) == 0) {
    f.OpenLaser(150, 4.0f, BossAim(f.g));
    f.Work(1) = 70;
  }
  if (f.Timer() == 0) TargetVolley(f);
}

void Phase6(Fight& f) {
  GameState& g = f.g;
  if (g.enemyPattern[f.e1] == 7) {
    f.SetEscortPatterns(1);
    f.Work(0) = 6;
  }
  if (num::Mod(f.Work(1), 80) == 0) LaserFan(f);
  // Down to 80 or to 0, and it stops there.
  const int floor = 80 * (f.Work(1) / 80);
  f.Work(1) = static_cast<int16_t>(std::max(f.Work(1) - g.frameStep, floor));
  if (f.Timer() == 0) RisingFans(f);
}

void Phase7(Fight& f) {
  if (f.g.enemyPattern[f.e1] == 1) {
    f.DestroyEscorts();
    f.SetEscortPatterns(5);
    f.OpenLaser(300, 50.0f, 180);
    f.Work(1) = 350;
    f.Work(0) = 0;
  }
  if (f.Work(1) == 0) {
    f.OpenLaser(170, 5.0f, 180);
    f.Work(1) = 210;
  }
  f.Work(1) = static_cast<int16_t>(std::max(f.Work(1) - 1, 0));  // per call, not per frame step
  if (f.Timer() == 0) FinalVolley(f);
}

}  // namespace boss106
