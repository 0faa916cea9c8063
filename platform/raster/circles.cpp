// Circle outlines and arcs, in the surface's draw mode and pen width.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/core/exact_math.h"
#include "platform/raster/pen.h"
#include "platform/surface.h"

namespace plat {

namespace {

// Calls plot(dx, dy) for every pixel of a midpoint circle of radius r around the origin.
template <typename F>
void TraceCircle(int r, F plot) {
  if (r == 0) {
    plot(0, 0);
    return;
  }
  int x = r, y = 0, err = 1 - r;
  while (x >= y) {
    plot(x, y), plot(y, x), plot(-y, x), plot(-x, y);
    plot(-x, -y), plot(-y, -x), plot(y, -x), plot(x, -y);
    ++y;
    if (err < 0) {
      err += 2 * y + 1;
    } else {
      --x;
      err += 2 * (y - x) + 1;
    }
  }
}

double NormalAngle(double a) {
  constexpr double kTurn = 2 * std::numbers::pi;
  a = std::fmod(a, kTurn);
  return a < 0 ? a + kTurn : a;
}

// A stand-in for the angle of (x, y) that grows with it from 0 to 4 over one turn, counter-
// clockwise from +x, without the cost of atan2.
double PseudoAngle(double x, double y) {
  if (y >= 0) return x >= 0 ? (x + y > 0 ? y / (x + y) : 0) : 1 - x / (-x + y);
  return x < 0 ? 2 - y / (-x - y) : 3 + x / (x - y);
}

}  // namespace

// Far larger than any surface: such a circle is not drawn at all.
constexpr int kLargestRadius = 1 << 16;

namespace {

// The pixels of a thin circle outline around the origin, each once, and where they lie in a
// surface of the given row length. A frame draws hundreds of rings of one or two radii.
struct Ring {
  int radius = -1, stride = 0;
  std::vector<std::pair<int, int>> points;
  std::vector<ptrdiff_t> offsets;
};

const Ring& RingOf(int radius, int stride) {
  constexpr int kKept = 4;
  static thread_local Ring kept[kKept];
  static thread_local int next = 0;
  for (const Ring& r : kept) {
    if (r.radius == radius && r.stride == stride) return r;
  }
  Ring& r = kept[next];
  next = (next + 1) % kKept;
  r.points.clear();
  TraceCircle(radius, [&](int dx, int dy) { r.points.emplace_back(dx, dy); });
  std::sort(r.points.begin(), r.points.end());
  r.points.erase(std::unique(r.points.begin(), r.points.end()), r.points.end());
  r.offsets.clear();
  for (auto [dx, dy] : r.points) r.offsets.push_back(static_cast<ptrdiff_t>(dy) * stride + dx);
  r.radius = radius;
  r.stride = stride;
  return r;
}

template <typename Put>
void PutRing(Surface& s, int x0, int y0, const Ring& ring, bool inside, Put put) {
  if (inside) {
    Color* centre = &s.pixels[static_cast<size_t>(y0) * s.width + x0];
    for (ptrdiff_t o : ring.offsets) put(centre[o]);
    return;
  }
  for (auto [dx, dy] : ring.points) {
    if (s.Inside(x0 + dx, y0 + dy)) put(s.pixels[static_cast<size_t>(y0 + dy) * s.width + x0 + dx]);
  }
}

}  // namespace

void Circle(Surface& s, float cx, float cy, float r, Color c) {
  const int x0 = PixelOf(cx), y0 = PixelOf(cy), radius = PixelOf(r);
  if (radius < 0 || radius > kLargestRadius) return;
  Pen pen(s, c);
  // Bullet rings lie wholly inside the screen nearly always: no clipping per point then.
  const bool inside = pen.StampsInside(x0 - radius, y0 - radius, x0 + radius, y0 + radius);
  if (pen.Thin()) {
    const Ring& ring = RingOf(radius, s.width);
    const Color colour = pen.Colour();
    if (pen.Masking()) {
      PutRing(s, x0, y0, ring, inside, [colour](Color& p) { p &= colour; });
    } else {
      PutRing(s, x0, y0, ring, inside, [colour](Color& p) { p = colour; });
    }
  } else if (inside) {
    TraceCircle(radius, [&](int dx, int dy) { pen.PlotInside(x0 + dx, y0 + dy); });
  } else {
    TraceCircle(radius, [&](int dx, int dy) { pen.Plot(x0 + dx, y0 + dy); });
  }
}

void Arc(Surface& s, float cx, float cy, float r, Color c, float startRad, float endRad) {
  const int x0 = PixelOf(cx), y0 = PixelOf(cy), radius = PixelOf(r);
  if (radius < 0 || radius > kLargestRadius) return;
  const double n0 = NormalAngle(startRad), n1 = NormalAngle(endRad);
  const double a0 = PseudoAngle(exact::Cos(n0), exact::Sin(n0)), a1 = PseudoAngle(exact::Cos(n1), exact::Sin(n1));
  Pen pen(s, c);
  TraceCircle(radius, [&](int dx, int dy) {
    // Screen y grows downwards, so counter-clockwise on screen is towards negative dy.
    const double a = PseudoAngle(dx, -dy);
    const bool inside = a0 <= a1 ? (a >= a0 && a <= a1) : (a >= a0 || a <= a1);
    if (inside || radius == 0) pen.Plot(x0 + dx, y0 + dy);
  });
}

}  // namespace plat
