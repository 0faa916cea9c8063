/*
 * Draws the effect sprites from formulas, one Cel per call. The functions visit pixel centres,
 * measure distance and often angle from the middle, decide whether the pixel belongs to the shape,
 * and mostly turn a brightness into a colour through Ramp; rejected pixels are left unset. Nothing
 * is kept between calls, so a frame depends on its arguments alone. Explosion reseeds its random
 * generators with the same seed each time, which is what makes its puffs and sparks carry on from
 * one frame to the next.
 */
#include "effects.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "noise.h"

namespace picgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Stop {
  double at;
  Rgb colour;
};

// Colour at position t of a ramp of stops sorted by 'at'.
Rgb Ramp(const std::vector<Stop>& stops, double t) {
  // Needs at least one stop. Positions outside the ramp take the nearest end colour.
  if (t <= stops.front().at) return stops.front().colour;
  // The first stop at or beyond t closes the interval. t is then above the previous stop, so the
  // divisor cannot be zero. With stops at 0.4 and 0.8, t = 0.6 lands halfway.
  for (size_t i = 1; i < stops.size(); ++i)
    if (t <= stops[i].at)
      return Mix(stops[i - 1].colour, stops[i].colour, (t - stops[i - 1].at) / (stops[i].at - stops[i - 1].at));
  return stops.back().colour;
}

// A shaded ball: ramp from the rim (0) to the lit centre (1), with an
// optional dark rim ring of the given width.
Cel Ball(int size, double cx, double cy, double rx, double ry, const std::vector<Stop>& ramp, double rim,
         Rgb rim_colour) {
  Cel cel(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Distances are scaled by the radii, so d = 1 is the edge of the ellipse whatever its shape.
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      const double d = std::sqrt(dx * dx + dy * dy);
      if (d > 1) continue;
      // The light sits a little above and left of the centre.
      const double lx = dx + 0.3, ly = dy + 0.35;
      // Brightness peaks at the light's position, not the centre: the centre gets 1 - 0.461 /
      // 1.25, about 0.63, and the lower right edge falls below 0 and is clamped.
      const double lit = std::clamp(1 - std::sqrt(lx * lx + ly * ly) / 1.25, 0.0, 1.0);
      // rim is a fraction of the radius. With 0 this test never holds, because d > 1 has already
      // been skipped, so rim_colour goes unused.
      if (d > 1 - rim) cel.Set(x, y, rim_colour);
      else cel.Set(x, y, Ramp(ramp, lit));
    }
  }
  return cel;
}

}  // namespace

Cel BossCore(int frame) {
  // Frame 2 gives 0.5, and frame 8 would equal frame 0, so the eight frames loop without a jump.
  const double pulse = (1 - std::cos(2 * kPi * frame / 8)) / 2;  // 0 at frame 0, 1 at frame 4
  const std::vector<Stop> armour = {
      {0, {40, 30, 70}}, {0.45, {95, 85, 140}}, {0.8, {175, 170, 215}}, {1, {225, 225, 245}}};
  // The middle stops slide down as the pulse rises, to 0.2 and 0.5 at full pulse, so bright
  // colours spread outwards. They stay in ascending order, as Ramp requires.
  const std::vector<Stop> core = {{0, {110, 0, 40}},
                                  {0.35 - 0.15 * pulse, {220, 20, 90}},
                                  {0.7 - 0.2 * pulse, {255, 120, 170}},
                                  {1, {255, 245, 220}}};
  Cel cel(20, 20);
  const double c = 10.0;
  // Grows from 3.6 to 5.8, staying inside the armour's inner edge at 6.3 so that a dark gap
  // remains in every frame.
  const double core_r = 3.6 + 2.2 * pulse;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      const double dx = x + 0.5 - c, dy = y + 0.5 - c, d = std::hypot(dx, dy);
      const double angle = std::atan2(dy, dx);
      if (d > 9.9) continue;
      if (d > 9.0) {
        cel.Set(x, y, {25, 15, 40});
      } else if (d > 6.3) {
        // Armour ring lit from above, with four vents that glow with the pulse.
        const double lit = 0.5 - 0.45 * dy / d;
        // remainder gives the signed angle to the nearest diagonal, so one test finds all four
        // vents, each about 12.6 degrees to either side.
        const bool vent = std::fabs(std::remainder(angle - kPi / 4, kPi / 2)) < 0.22 && d < 8.4;
        cel.Set(x, y, vent ? Mix({120, 20, 60}, {255, 190, 120}, pulse) : Ramp(armour, lit));
      } else if (d > core_r) {
        // The gap glows most next to the core. It is at most 2.7 wide, so dividing by 3 keeps the
        // factor positive.
        cel.Set(x, y, Mix({45, 10, 45}, {150, 20, 80}, pulse * (1 - (d - core_r) / 3)));
      } else {
        const double lx = dx + 1.0, ly = dy + 1.0;
        const double lit = std::clamp(1 - std::hypot(lx, ly) / (core_r + 1.5), 0.0, 1.0);
        cel.Set(x, y, Ramp(core, std::clamp(lit * (0.75 + 0.35 * pulse), 0.0, 1.0)));
      }
    }
  }
  return cel;
}

// Tails are smaller than their bodies and have no rim, so they read as a softer trace behind them.
Cel RoundSprite(Round kind) {
  switch (kind) {
    case Round::kShotBody:
      return Ball(10, 5, 5, 2.9, 4.9,
                  {{0, {0, 150, 255}}, {0.45, {60, 235, 255}}, {0.8, {210, 255, 250}}, {1, {250, 255, 250}}}, 0.3,
                  {0, 60, 170});
    case Round::kShotTail: return Ball(10, 5, 5, 2.0, 3.2, {{0, {40, 110, 255}}, {1, {130, 220, 255}}}, 0.0, {});
    case Round::kBulletBody:
      return Ball(10, 5, 5, 4.0, 4.0,
                  {{0, {200, 20, 20}}, {0.4, {255, 110, 30}}, {0.8, {255, 230, 120}}, {1, {255, 252, 225}}}, 0.25,
                  {100, 0, 10});
    case Round::kBulletTail: return Ball(10, 5, 5, 2.6, 2.6, {{0, {235, 90, 40}}, {1, {255, 180, 110}}}, 0.0, {});
    case Round::kHeavyBody:
      return Ball(10, 5, 5, 5.0, 5.0,
                  {{0, {110, 0, 170}}, {0.4, {210, 40, 230}}, {0.8, {255, 160, 255}}, {1, {255, 240, 255}}}, 0.2,
                  {45, 0, 80});
    case Round::kHeavyTail: return Ball(10, 5, 5, 3.5, 3.5, {{0, {160, 50, 220}}, {1, {235, 150, 250}}}, 0.0, {});
  }
  return Cel(10, 10);
}

Cel Burst(BurstStyle style, int frame) {
  // Frames 0 to 8 map to t from 0 to 1.
  const double t = frame / double(kFrames - 1);
  const bool spark = style == BurstStyle::kSpark;
  const std::vector<Stop> ramp =
      spark
          ? std::vector<Stop>{{0, {170, 20, 10}}, {0.4, {255, 100, 20}}, {0.75, {255, 210, 60}}, {1, {255, 248, 190}}}
          : std::vector<Stop>{{0, {20, 40, 190}}, {0.4, {30, 140, 255}}, {0.75, {90, 230, 255}}, {1, {220, 255, 255}}};
  Cel cel(10, 10);
  // The square root makes the spread fast at first: reach goes from 1.8 to 5.1 and is halfway by
  // frame 2.
  const double reach = 1.8 + 3.3 * std::sqrt(t);
  // The central flash shrinks quickly. At frame 4 it is 0.725, just enough for the four middle
  // pixels at distance 0.707; from frame 5 it covers none.
  const double flash = 2.9 * (1 - t) * (1 - t);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      const double dx = x + 0.5 - 5, dy = y + 0.5 - 5, d = std::hypot(dx, dy);
      const double a = std::atan2(dy, dx);
      bool on = d <= flash;
      if (spark) {
        // Eight rays shooting out, their inner ends following.
        const double off_ray = std::fabs(std::remainder(a, kPi / 4)) * d;
        on = on || (off_ray < 0.7 && d <= reach && d >= reach * t * 0.7);
      } else {
        // A ring spreading out, with four glints on the diagonals.
        const double off_diag = std::fabs(std::remainder(a - kPi / 4, kPi / 2)) * d;
        on = on || (std::fabs(d - reach * 0.85) < 0.55 && t > 0.1) ||
             (off_diag < 0.6 && std::fabs(d - reach) < 0.8 && t > 0.3);
      }
      if (!on) continue;
      // Fade out by dropping ever more pixels in an even pattern.
      if (Bayer4(x + frame, y) > 1.15 - t) continue;
      const double heat = d <= flash ? 0.9 - 0.3 * d / 3 : std::clamp(1 - t * 0.9 - d / 12, 0.0, 1.0);
      cel.Set(x, y, Ramp(ramp, heat));
    }
  }
  return cel;
}

Cel Explosion(BlastStyle style, int frame) {
  // r_min and r_max are the fireball's radius in pixels at the first and last frame. A ramp needs
  // at least four stops, because the ring and the sparks read entries 2 and 3 directly.
  struct Look {
    double r_min, r_max;
    bool shock_ring;
    int sparks;
    uint64_t seed;
    std::vector<Stop> ramp;  // 0 = cold smoke, 1 = white-hot
    Rgb spark;
  };
  const Look look = [&]() -> Look {
    switch (style) {
      case BlastStyle::kCore:
        return {7,
                21,
                true,
                18,
                11,
                {{0, {70, 30, 90}},
                 {0.25, {150, 40, 150}},
                 {0.5, {240, 70, 170}},
                 {0.75, {255, 180, 210}},
                 {1, {255, 252, 240}}},
                {255, 220, 120}};
      case BlastStyle::kEnemy:
        return {7,
                18,
                false,
                12,
                23,
                {{0, {90, 70, 65}},
                 {0.25, {170, 50, 20}},
                 {0.5, {245, 120, 20}},
                 {0.75, {255, 210, 70}},
                 {1, {255, 250, 215}}},
                {255, 200, 60}};
      case BlastStyle::kShip:
        return {7,
                19,
                true,
                16,
                37,
                {{0, {40, 50, 100}},
                 {0.25, {30, 80, 200}},
                 {0.5, {40, 170, 255}},
                 {0.75, {160, 240, 255}},
                 {1, {250, 255, 255}}},
                {200, 255, 255}};
    }
    return {};
  }();

  const double t = frame / double(kFrames - 1);
  // Growth slows towards the end: halfway through, grow is already 0.75, which puts the kCore
  // radius at 17.5.
  const double grow = 1 - (1 - t) * (1 - t);
  const double radius = look.r_min + (look.r_max - look.r_min) * grow;
  const double c = 30.0;
  Cel cel(60, 60);

  // Fireball: a cluster of noisy puffs that drift apart as it grows, burn
  // out from the inside and thin away towards the end.
  struct Puff {
    double ux, uy, dist, size;
  };
  std::vector<Puff> puffs;
  Rng puff_rng(look.seed);
  // Seeds 11 and 23 give nine puffs, seed 37 gives seven. The first puff stays at the centre and
  // is the largest, holding the cluster together.
  const int puff_count = 6 + int(look.seed % 4);
  for (int i = 0; i < puff_count; ++i) {
    const double a = puff_rng.Range(0, 2 * kPi);
    const double dist = i == 0 ? 0 : puff_rng.Range(0.25, 0.6);
    puffs.push_back({std::cos(a), std::sin(a), dist, i == 0 ? 0.85 : puff_rng.Range(0.5, 0.72)});
  }
  // Falls from 1.6 at frame 0 to about 0.77 at frame 4 and just below 0 at frame 7. Pixels need a
  // positive f, so the last two frames have no fireball left, just sparks.
  const double burn = 1.6 - 1.9 * std::pow(t, 1.2);  // puff values above this have burnt out
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 60; ++x) {
      const double px = x + 0.5 - c, py = y + 0.5 - c;
      if (std::hypot(px, py) > 29) continue;
      // f is 1 at a puff's centre and 0 at its edge; taking the maximum merges the puffs into one
      // shape.
      double f = -1;
      for (const Puff& p : puffs) {
        const double dx = px - p.ux * p.dist * radius, dy = py - p.uy * p.dist * radius;
        f = std::max(f, 1 - std::hypot(dx, dy) / (p.size * radius));
      }
      // Sampling relative to the current radius makes the texture grow with the fireball instead
      // of sliding through it. The + 60 keeps coordinates positive: at kCore's frame 0 the scale
      // is 3, and 30 - 29 * 3 + 60 = 3.
      const double scale = look.r_max / radius;
      f += (TileFbm(look.seed, c + px * scale + 60, c + py * scale + 60, {15, 6, 4}, 60, 60) - 0.5) * 0.45;
      if (f <= 0) continue;
      if (f > burn) continue;
      // Just below the burn limit pixels are dropped by pattern, so the burnt hole gets a ragged
      // edge rather than a clean line.
      if (f > burn - 0.15 && Bayer4(x, y) > (burn - f) / 0.15) continue;
      if (Bayer4(x + 1, y + 2) > 1.5 - 1.4 * t) continue;
      // The same f cools over time: 0.5 is clamped to 1 at frame 0 but gives 0.61 at frame 4.
      const double heat = std::clamp(f * 1.7 * (1 - 0.8 * t) + 0.3 * (1 - t) - 0.1 * t, 0.0, 1.0);
      cel.Set(x, y, Ramp(look.ramp, heat));
    }
  }

  // Shock ring racing ahead of the fireball.
  if (look.shock_ring && frame >= 1 && frame <= 6) {
    // For kCore the ring runs from about 16 at frame 1 to 23.6 at frame 6, ahead of a fireball of
    // about 10 and 20. Stopping at frame 6 keeps the root below 1, so it never passes r_max + 3.
    const double ring_r = look.r_min + 4 + (look.r_max + 3 - look.r_min - 4) * std::sqrt(t * 1.25);
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x) {
        const double d = std::hypot(x + 0.5 - c, y + 0.5 - c);
        if (std::fabs(d - ring_r) < 0.8 && Bayer4(x, y) < 1.1 - t) cel.Set(x, y, look.ramp[3].colour);
      }
  }

  // Sparks and debris flying out, each with a short streak behind it.
  Rng rng(look.seed * 31 + 7);
  for (int i = 0; i < look.sparks; ++i) {
    const double angle = rng.Range(0, 2 * kPi), speed = rng.Range(0.55, 1.0);
    const int life = rng.Int(6, 9);
    // This must come after all three draws: skipping earlier would shift the random sequence and
    // make the remaining sparks jump between frames.
    if (frame > life) continue;
    const double dist = 4 + (look.r_max + 2) * speed * std::sqrt(t);
    const double ux = std::cos(angle), uy = std::sin(angle);
    const double fade = double(frame) / life;
    for (int s = 0; s < 3; ++s) {
      // Streak points trail the head by 1 pixel each at the start and 2.5 at the end.
      const double back = s * (1.0 + 1.5 * t);
      const int px = int(std::floor(c + ux * (dist - back))), py = int(std::floor(c + uy * (dist - back)));
      // Keeps a one-pixel border, which also leaves room for the px + 1 write below.
      if (px < 1 || py < 1 || px > 58 || py > 58) continue;
      cel.Set(px, py, s == 0 ? look.spark : Mix(look.spark, look.ramp[2].colour, 0.4 + 0.3 * s + 0.2 * fade));
      if (s == 0 && frame < 4) cel.Set(px + 1, py, look.spark);
    }
  }
  return cel;
}

}  // namespace picgen
