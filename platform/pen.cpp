#include "platform/pen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/raster_op.h"

namespace plat {

Pen::Pen(Surface& s, Color c) : s_(s), c_(c & 0xFFFFFF), mode_(s.drawMode), width_(std::max(s.penWidth, 1)) {
  if (width_ == 1) return;
  // A round stamp width_ pixels across, centred between pixels for even widths.
  const int lo = -(width_ / 2), hi = lo + width_ - 1;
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
  Color* row = &s_.pixels[static_cast<size_t>(y) * s_.width];
  if (mode_ == kDrawMask) {
    for (int x = x1; x <= x2; ++x) row[x] &= c_;
  } else {
    for (int x = x1; x <= x2; ++x) row[x] = c_;
  }
}

void Pen::Plot(int x, int y) {
  if (width_ == 1) {
    if (s_.Inside(x, y)) {
      Color& p = s_.pixels[static_cast<size_t>(y) * s_.width + x];
      p = ApplyDrawMode(mode_, p, c_);
    }
    return;
  }
  for (const Row& r : stamp_) Span(x + r.x1, x + r.x2, y + r.dy);
}

int PixelOf(float v) {
  if (!(std::fabs(v) < 1e9f)) return v < 0 ? -1000000000 : 1000000000;
  return static_cast<int>(std::nearbyint(v));
}

void TraceLine(Pen& pen, int x1, int y1, int x2, int y2, bool withEnd) {
  if (y1 == y2 && pen.Thin() && x1 != x2) {
    // Horizontal thin lines (wipes, stripes) as one run.
    const int end = withEnd ? x2 : x2 + (x1 < x2 ? -1 : 1);
    pen.Span(std::min(x1, end), std::max(x1, end), y1);
    return;
  }
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int stepX = x1 < x2 ? 1 : -1, stepY = y1 < y2 ? 1 : -1;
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
