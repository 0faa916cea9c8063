// Plotting with the surface's pen: its draw mode and width. Wide pens are round stamps;
// both draw modes give the same pixel however often a stamp covers it, so stamps may overlap
// and a figure may be filled in any order.
#pragma once

#include <cmath>
#include <span>
#include <vector>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "platform/surface.h"

namespace plat {

// One row of a round pen stamp: pixels x1..x2 on the row dy below the centre pixel.
// The stamp is symmetric about its diagonal, so the same rows read as columns too.
struct StampRow {
  int dy, x1, x2;
};

// The round stamp of a pen width pixels across, centred between pixels for even widths.
std::span<const StampRow> StampOf(int width, std::vector<StampRow>& storage);

class Pen {
 public:
  Pen(Surface& s, Color c);
  // One pen stamp centred on the pixel (x, y).
  void Plot(int x, int y);
  // A horizontal run of pixels, from x1 to x2 inclusive, with no stamp.
  void Span(int x1, int x2, int y);
  // A vertical run of pixels, from y1 to y2 inclusive, with no stamp.
  void Column(int x, int y1, int y2);
  bool Thin() const { return width_ == 1; }
  bool Masking() const { return mode_ == kDrawMask; }
  Color Colour() const { return c_; }
  // True when the stamp on every pixel of the box x1..x2, y1..y2 stays inside the usable area.
  bool StampsInside(int x1, int y1, int x2, int y2) const;
  // A stamp known to lie inside the usable area, without clipping.
  void PlotInside(int x, int y);

  std::span<const StampRow> Stamp() const { return stamp_; }
  Surface& Target() const { return s_; }

 private:
  void Write(Color* p, int n);

  Surface& s_;
  Color c_;
  int mode_;
  int width_;
  int reachLo_, reachHi_;  // the stamp covers dx and dy from reachLo_ to reachHi_
  std::span<const StampRow> stamp_;
  std::vector<StampRow> ownStamp_;  // only for widths beyond the shared table
};

// Rounds a drawing coordinate to a pixel, halves to even. Inline and without a library call:
// the full-width lines of a quiet screen spend as long rounding their ends as filling them.
inline int PixelOf(float v) {
  if (!(std::fabs(v) < 1e9f)) return v < 0 ? -1000000000 : 1000000000;
#if defined(__SSE__)
  // The conversion rounds in the current rounding mode, as nearbyint does.
  return _mm_cvtss_si32(_mm_set_ss(v));
#else
  return static_cast<int>(std::nearbyint(v));
#endif
}

// n pixels from p on in the pen colour c, written (copy mode) or AND'ed in (mask mode).
void FillRun(Color* p, int n, Color c, bool mask);

// A line with both end points in a pen of width 1 that is level, upright or a single point,
// drawn as one clipped run: the pixels of TraceLine without building a pen. Returns false,
// drawing nothing, for any other line.
bool ThinStraightLine(Surface& s, int x1, int y1, int x2, int y2, Color c);

// Bresenham line from (x1, y1) to (x2, y2); the end pixel is plotted only when asked for.
void TraceLine(Pen& pen, int x1, int y1, int x2, int y2, bool withEnd);

// Lines without their end points, each in its own colour, with the surface's pen; the same
// pixels as tracing them one after another.
void TraceStrokes(Surface& s, std::span<const PenStroke> strokes);

}  // namespace plat
