// Plotting with the surface's pen: its draw mode and width. Wide pens are round stamps;
// both draw modes give the same pixel however often a stamp covers it, so stamps may overlap.
#pragma once

#include <vector>

#include "platform/surface.h"

namespace plat {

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

 private:
  Surface& s_;
  Color c_;
  int mode_;
  int width_;
  struct Row {
    int dy, x1, x2;
  };
  std::vector<Row> stamp_;
};

// Rounds a drawing coordinate to a pixel, halves to even.
int PixelOf(float v);

// Bresenham line from (x1, y1) to (x2, y2); the end pixel is plotted only when asked for.
void TraceLine(Pen& pen, int x1, int y1, int x2, int y2, bool withEnd);

}  // namespace plat
