/*
 * Turns points and lines into pixels on a surface. TraceLine cuts far-reaching lines, sends thin
 * level and upright ones to Span or Column as a single run, and steps the others through Plot,
 * which lays the stamp row by row with Span. Clipping happens where pixels are written, so callers
 * may pass coordinates outside the surface.
 */
#include "platform/pen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>


namespace plat {

// Mode and width are copied here, so later changes to the surface do not reach this pen.
Pen::Pen(Surface& s, Color c) : s_(s), c_(c & 0xFFFFFF), mode_(s.drawMode), width_(std::max(s.penWidth, 1)) {
  if (width_ == 1) return;
  // A round stamp width_ pixels across, centred between pixels for even widths.
  const int lo = -(width_ / 2), hi = lo + width_ - 1;
  // Width 4 gives lo -2, hi 1, centre -0.5 and r2 4: the corners, at 4.5, drop out, so the top row
  // is -1 to 0 and the next -2 to 1. The tiny addition keeps points exactly on the circle.
  const double centre = (lo + hi) / 2.0, r2 = (width_ / 2.0) * (width_ / 2.0) + 1e-9;
  for (int dy = lo; dy <= hi; ++dy) {
    int x1 = hi + 1, x2 = lo - 1;
    for (int dx = lo; dx <= hi; ++dx) {
      if ((dx - centre) * (dx - centre) + (dy - centre) * (dy - centre) <= r2) {
        x1 = std::min(x1, dx);
        x2 = std::max(x2, dx);
      }
    }
    if (x1 <= x2) stamp_.push_back({dy, x1, x2});
  }
}

void Pen::Span(int x1, int x2, int y) {
  if (y < 0 || y >= s_.UsableHeight()) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, s_.UsableWidth() - 1);
  if (x1 > x2) return;
  // Clipping uses the usable size, but rows lie s_.width pixels apart.
  Color* row = &s_.pixels[static_cast<size_t>(y) * s_.width];
  if (mode_ == kDrawMask) {
    const Color pen = c_;
    std::transform(row + x1, row + x2 + 1, row + x1, [pen](Color p) { return p & pen; });
  } else {
    std::fill(row + x1, row + x2 + 1, c_);
  }
}

void Pen::Column(int x, int y1, int y2) {
  if (x < 0 || x >= s_.UsableWidth()) return;
  y1 = std::max(y1, 0);
  y2 = std::min(y2, s_.UsableHeight() - 1);
  Color* p = s_.pixels.data() + x;
  const size_t stride = s_.width;
  if (mode_ == kDrawMask) {
    for (int y = y1; y <= y2; ++y) p[y * stride] &= c_;
  } else {
    for (int y = y1; y <= y2; ++y) p[y * stride] = c_;
  }
}

void Pen::Plot(int x, int y) {
  if (width_ == 1) {
    if (s_.Inside(x, y)) {
      Color& p = s_.pixels[static_cast<size_t>(y) * s_.width + x];
      p = mode_ == kDrawMask ? (p & c_) : c_;
    }
    return;
  }
  for (const Row& r : stamp_) Span(x + r.x1, x + r.x2, y + r.dy);
}

int PixelOf(float v) {
  // Written as a negation so that NaN is caught too, giving the positive limit; casting such
  // values to int would be undefined.
  if (!(std::fabs(v) < 1e9f)) return v < 0 ? -1000000000 : 1000000000;
  return static_cast<int>(std::nearbyint(v));
}

namespace {

// Lines reaching far beyond any surface are first cut to a wide box around it, so that a
// stray coordinate costs no more than a long line. Lines inside the box are left as they are.
constexpr double kReach = 8192;

// Narrows the part t0 to t1 of the line against each side of the box. From (0, 0) to (16384, 0)
// the right side gives t1 = 0.5, so the end becomes (8192, 0). False means no part is inside.
bool CutToReach(int& x1, int& y1, int& x2, int& y2) {
  double t0 = 0, t1 = 1;
  // Taken in double, as the difference of two far ints could overflow.
  const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 + kReach, kReach - x1, y1 + kReach, kReach - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
  }
  if (t0 > t1) return false;
  const int ax = static_cast<int>(std::lround(x1 + t0 * dx)), ay = static_cast<int>(std::lround(y1 + t0 * dy));
  const int bx = static_cast<int>(std::lround(x1 + t1 * dx)), by = static_cast<int>(std::lround(y1 + t1 * dy));
  x1 = ax, y1 = ay, x2 = bx, y2 = by;
  return true;
}

bool Beyond(int v) { return v < -kReach || v > kReach; }

}  // namespace

void TraceLine(Pen& pen, int x1, int y1, int x2, int y2, bool withEnd) {
  if (Beyond(x1) || Beyond(y1) || Beyond(x2) || Beyond(y2)) {
    // Read before CutToReach moves the end. A cut end is a pixel from the middle of the line, so
    // it is plotted even when the true end is not wanted.
    const bool endInside = !Beyond(x2) && !Beyond(y2);
    if (!CutToReach(x1, y1, x2, y2)) return;
    withEnd = withEnd || !endInside;
  }
  // A single point is left to the loop below, since stepping back from its end would give two
  // pixels. Without its end, 2 to 5 covers 2 to 4.
  if (y1 == y2 && pen.Thin() && x1 != x2) {
    // Horizontal thin lines (wipes, stripes) as one run.
    const int end = withEnd ? x2 : x2 + (x1 < x2 ? -1 : 1);
    pen.Span(std::min(x1, end), std::max(x1, end), y1);
    return;
  }
  if (x1 == x2 && pen.Thin() && y1 != y2) {
    // Vertical thin lines (rails) as one column.
    const int end = withEnd ? y2 : y2 + (y1 < y2 ? -1 : 1);
    pen.Column(x1, std::min(y1, end), std::max(y1, end));
    return;
  }
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int stepX = x1 < x2 ? 1 : -1, stepY = y1 < y2 ? 1 : -1;
  // dy is negative, so one error term serves both axes, and both steps may happen in one round.
  // From (0, 0) to (3, 1) it plots (0, 0), (1, 0), (2, 1) and (3, 1).
  int err = dx + dy;
  for (;;) {
    const bool atEnd = x1 == x2 && y1 == y2;
    if (atEnd && !withEnd) return;
    pen.Plot(x1, y1);
    if (atEnd) return;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += stepX;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += stepY;
    }
  }
}

}  // namespace plat
