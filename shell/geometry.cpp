/*
 * Computes distances and headings in double before narrowing them; the fan wave test combines
 * both.
 */
#include "shell/geometry.h"

#include <cmath>

#include "platform/core/exact_math.h"
#include "shell/numeric.h"

float MinSingle(float a, float b) { return a < b ? a : b; }
float MaxSingle(float a, float b) { return a > b ? a : b; }

int16_t Distance(const Point& a, const Point& b) {
  float dx = b.x - a.x;
  float dy = b.y - a.y;
  double d = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
  return num::StoreInteger(d);
}

float AngleTo(const Point& a, const Point& b) {
  // The offset keeps points at equal height from dividing by zero: with b 10 to the right the
  // arctangent is about 90, negated and turned by 180 to give 90.
  double dx = static_cast<double>(b.x) - a.x + 0.0001;
  double dy = static_cast<double>(b.y) - a.y + 0.0001;
  double angle = -exact::Atan(dx / dy) * 57.29577951308238;
  if (a.y <= b.y) angle += 180;
  return static_cast<float>(angle);
}

bool InFanWave(const GameState& g, const Point& p) {
  double t = MaxSingle(static_cast<float>(g.fanPhase) - 20, 0);
  // At phase 30 the wave reaches 50 pixels out; at 40 it is a ring from 50 to 100.
  double outer = 5 * t;
  double inner = MaxSingle(static_cast<float>(5 * t - 50), 0);
  if (g.fanPhase == 0) return false;  // before the angle: most frames have no fan wave
  float a = AngleTo(g.fanOrigin, p);
  int16_t d = Distance(g.fanOrigin, p);
  return a >= -60 && a <= 60 && d >= inner && d <= outer;
}
