// Boss pattern 106, phases 1 to 4 (220 hit points and more down to 120).
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "enemies/boss106.h"
#include "enemies/boss_rules.h"
#include "platform/core/exact_math.h"
#include "shell/geometry.h"
#include "shell/numeric.h"

namespace boss106 {

namespace {

int16_t CountDown(int16_t v, int step) { return static_cast<int16_t>(std::max(v - step, 0)); }

// The lead of phase 2's volleys along the laser pair: +5 or -5, the side of the pair's most
// recent turn. It lives in the second element of the shared scratch pair, which nothing else
// writes (the stage loop keeps its extra scroll in the first), so a volley fired in a call
// without a turn keeps the lead of the last one.
float& PairLead(GameState& g) { return g.scratchPair[1]; }

// Heavy bullets from the centre, or from 20 pixels either side of the line of fire; which is
// decided by the slot each bullet takes, so the volleys go centre, sides, centre, ...
void SideStreams(Fight& f) {
  GameState& g = f.g;
  const int n = num::Mod(g.bulletNext[f.e] / 5, 3) == 1 ? 9 : 4;
  for (int i = 0; i <= n; ++i) {
    const double a = BossAim(f.g);
    const float speed = static_cast<float>(4.0 + 0.2 * (i % 5));
    if (num::Mod(g.bulletNext[f.e] / 5, 3) == 0) {
      f.Fire(speed, a, 1, kFirstPhaseRing);
    } else {
      const double t = (a + 180 * (i / 5)) * kDegToRad;
      const Point start{static_cast<float>(g.bossPos.x - 20 * exact::Cos(t)),
                        static_cast<float>(g.bossPos.y + 5 - 20 * exact::Sin(t))};
      f.FireFrom(start, speed, a, 1, kFirstPhaseRing);
    }
  }
}

// Phase 3's volleys in turn, chosen by s.
void FanVolley(Fight& f, int s) {
  switch (s) {
    case 0:
      for (int i = 0; i <= 4; ++i) f.Fire(2.3f, 180 + 30 * (i - 2), 0);
      for (int i = 0; i <= 2; ++i) f.Fire(5.0f, BossAim(f.g) + 10.0 * (i - 1), 0);
      break;
    case 1:
      for (int i = 0; i <= 7; ++i) f.Fire(2.5f, 180 + 27 * (i - 3.5), 1);
      break;
    case 2:
      for (int i = 0; i <= 9; ++i) f.Fire(2.5f, 180 + 15 * (i - 4.5), 0);
      for (int i = 0; i <= 3; ++i) f.Fire(5.0f, BossAim(f.g) + 10 * (i - 1.5), 0);
      break;
    case 3:
      for (int i = 0; i <= 6; ++i) f.Fire(3.5f, BossAim(f.g) + 23.0 * (i - 3), 1);
      break;
    default: break;
  }
}

// The two side lasers, one pointing right and one left, opened 30 frames after the wide
// laser unless the newest beam is already horizontal or vertical; each time the other first.
void OpenSideLasers(Fight& f) {
  const int b = f.Work(0) / 4;
  f.OpenLaser(140, 6.0f, static_cast<float>(180 * b + 90));
  f.OpenLaser(140, 6.0f, static_cast<float>(180 * (1 - b) + 90));
  f.Work(0) = static_cast<int16_t>(4 * (1 - b) + num::Mod(f.Work(0), 4));
}

// Both side beams swing down towards 180, the first opened faster.
void SweepSideLasers(Fight& f) {
  GameState& g = f.g;
  const int b = f.Work(0) / 4;
  float& first = g.laserAngle[f.SecondNewestLaser()];
  float& second = g.laserAngle[f.NewestLaser()];
  if (b == 0) {
    first = static_cast<float>(first - 0.7 * g.frameStep);
    second = static_cast<float>(second + 0.4 * g.frameStep);
  } else if (b == 1) {
    first = static_cast<float>(first + 0.7 * g.frameStep);
    second = static_cast<float>(second - 0.4 * g.frameStep);
  }
}

// A ring of ten or twenty bullets around the boss that flies off as a whole.
void Ring(Fight& f, int count, double radius, float speed, double heading, uint8_t kind) {
  GameState& g = f.g;
  const int step = 360 / count;
  for (int i = 0; i < count; ++i) {
    const double t = step * i * kDegToRad;
    const Point start{static_cast<float>(g.bossPos.x + radius * exact::Cos(t)),
                      static_cast<float>(g.bossPos.y + 5 + radius * exact::Sin(t))};
    f.FireFrom(start, speed, heading, kind);
  }
}

}  // namespace

void Phase1(Fight& f) {
  GameState& g = f.g;
  f.Work(1) = CountDown(f.Work(1), g.frameStep);
  if (f.Timer() == 0) {
    f.OpenLaser(80, 5.0f, BossAim(f.g));
    f.Work(0) = static_cast<int16_t>(num::Mod(f.Work(0) + 1, 8));
    f.Timer() = f.Work(0) == 0 ? 150 : 5;
  }
  if (f.Work(1) == 0) {
    SideStreams(f);
    f.Work(1) = 30;
  }
}

void Phase2(Fight& f) {
  GameState& g = f.g;
  if (g.enemyPattern[f.e1] == 3) {
    f.DestroyEscorts();
    f.Timer() = 200;
  }
  f.Work(1) = CountDown(f.Work(1), g.frameStep);
  if (f.EscortsClearedOf(3)) f.SendInEscorts(24, 85);
  f.EscortsComeDown();
  if (f.Timer() == 0) {
    for (int j = 0; j <= 1; ++j) f.OpenLaser(120, 2.0f, static_cast<float>(BossAim(f.g) - 15.0 + 30 * j));
    f.Timer() = 200;
    f.Work(0) = 0;
    f.Work(1) = 30;
  }
  const int l1 = f.NewestLaser();
  const int l0 = f.SecondNewestLaser();
  if (f.Timer() >= 2) {  // the pair follows the ship, a tenth of a degree per call
    const float a = BossAim(f.g);
    if (g.laserAngle[l1] - 15 < a) {
      for (int k : {l0, l1}) g.laserAngle[k] = static_cast<float>(g.laserAngle[k] + 0.1);
      PairLead(g) = 5;
    } else if (g.laserAngle[l1] - 15 > a) {
      for (int k : {l0, l1}) g.laserAngle[k] = static_cast<float>(g.laserAngle[k] - 0.1);
      PairLead(g) = -5;
    }
  }
  if (f.Work(1) == 0) {
    // Three rows 10 degrees apart, or two rows either side of the pair's middle, in turn.
    const bool twoRows = num::Mod(f.Work(0), 2) != 0;
    const int n = twoRows ? 9 : 14;
    const double first = twoRows ? -20 : -25;
    for (int i = 0; i <= n; ++i) {
      const double heading = g.laserAngle[l1] + first + 10 * (i / 5) + PairLead(g);
      f.Fire(static_cast<float>(5.0 + 0.2 * (i % 5)), heading, 0);
    }
    f.Work(0) = static_cast<int16_t>(num::Mod(f.Work(0) + 1, 2));
    f.Work(1) = 15;
    if (f.Timer() < 90) f.Work(1) = 500;  // no more volleys until the next pair opens
  }
}

void Phase3(Fight& f) {
  GameState& g = f.g;
  if (g.enemyPattern[f.e1] == 24) {
    f.DestroyEscorts();
    f.Work(1) = 200;
  }
  if (f.EscortsClearedOf(24)) f.SendInEscorts(3, 120);
  f.EscortsComeDown();
  f.Work(1) = CountDown(f.Work(1), g.frameStep);
  if (f.Work(1) == 0) {
    f.OpenLaser(120, 25.0f, BossAim(f.g));
    f.Work(1) = 200;
  } else if (std::abs(f.Work(1) - 170) < g.frameStep &&
             num::Mod(num::StoreLong(g.laserAngle[f.NewestLaser()]), 90) != 0) {
    OpenSideLasers(f);
  }
  if (f.Work(1) <= 170) SweepSideLasers(f);
  if (f.Timer() == 0) {
    const int w = f.Work(0);
    FanVolley(f, static_cast<int>(num::Mod(w, 4)));
    f.Work(0) = static_cast<int16_t>(4 * (w / 4) + num::Mod(w + 1, 4));  // the side stays
    f.Timer() = 30;
  }
}

void Phase4(Fight& f) {
  GameState& g = f.g;
  if (g.enemyPattern[f.e1] == 3) f.DestroyEscorts();
  if (f.EscortsClearedOf(3)) f.SendInEscorts(11, 120);
  f.EscortsComeDown();
  if (f.Timer() != 0) return;
  const int c = f.Work(0);
  if (num::Mod(c, 3) != 2) {
    // Ten heavy bullets flying parallel, beside the ship or at it.
    double offset = 0;
    if (c == 0 || c == 4) offset = -20;
    else if (c == 1 || c == 3) offset = 20;
    Ring(f, 10, 20, 4.0f, BossAim(f.g) + offset, 1);
  } else {
    Ring(f, 20, 40, 5.0f, BossAim(f.g), 0);
  }
  f.Work(0) = static_cast<int16_t>(num::Mod(c + 1, 6));
  const int next = static_cast<int>(num::Mod(f.Work(0), 3));
  f.Timer() = next == 2 ? 20 : next == 0 ? 60 : 10;
}

}  // namespace boss106
