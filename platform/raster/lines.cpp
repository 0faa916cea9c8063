// Lines, boxes and the pen line, in the surface's draw mode and pen width.
#include <algorithm>

#include "platform/raster/pen.h"
#include "platform/surface.h"

namespace plat {

namespace {

// Kept out of Line so that the short way to a run does not set up a pen on the stack.
[[gnu::noinline]] void LineWithPen(Surface& s, int x1, int y1, int x2, int y2, Color c) {
  Pen pen(s, c);
  TraceLine(pen, x1, y1, x2, y2, true);
}

}  // namespace

void Line(Surface& s, float x1, float y1, float x2, float y2, Color c) {
  const int a = PixelOf(x1), b = PixelOf(y1), e = PixelOf(x2), f = PixelOf(y2);
  // The level lines that stripe whole screens go straight to their run.
  if (s.penWidth <= 1 && ThinStraightLine(s, a, b, e, f, c)) return;
  LineWithPen(s, a, b, e, f, c);
}

void PenLine(Surface& s, float x1, float y1, float x2, float y2) {
  Pen pen(s, s.penColor);
  TraceLine(pen, PixelOf(x1), PixelOf(y1), PixelOf(x2), PixelOf(y2), false);
}

void PenLines(Surface& s, std::span<const PenStroke> strokes) { TraceStrokes(s, strokes); }

void Box(Surface& s, float x1, float y1, float x2, float y2, Color c, bool filled) {
  int l = PixelOf(x1), t = PixelOf(y1), r = PixelOf(x2), b = PixelOf(y2);
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  Pen pen(s, c);
  if (filled) {
    // Both corners are inside the box; a filled box ignores the pen width.
    for (int y = std::max(t, 0); y <= std::min(b, s.UsableHeight() - 1); ++y) pen.Span(l, r, y);
    return;
  }
  // The four sides, each corner drawn once.
  TraceLine(pen, l, t, r, t, true);
  if (b > t) TraceLine(pen, l, b, r, b, true);
  if (b - t > 1) {
    TraceLine(pen, l, t + 1, l, b - 1, true);
    if (r > l) TraceLine(pen, r, t + 1, r, b - 1, true);
  }
}

}  // namespace plat
