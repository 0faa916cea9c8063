// Raster operations, mirrored copies and clipping of the drawing surfaces.
#include <gtest/gtest.h>

#include "platform/surface.h"

namespace {

using plat::Color;
using plat::Rgb;
using plat::Surface;

constexpr Color kWhite = 0xFFFFFF;

Surface Filled(int w, int h, Color c) {
  Surface s;
  s.SetSize(w, h);
  s.Fill(c);
  return s;
}

TEST(RasterOps, PerPixelOnTheRgbValue) {
  struct Case {
    uint32_t rop;
    Color below, source, expected;
  } cases[] = {
      {plat::SRCPAINT, Rgb(10, 200, 30), kWhite, kWhite},          // white mask covers
      {plat::SRCAND, Rgb(10, 200, 30), kWhite, Rgb(10, 200, 30)},  // white leaves it
      {plat::SRCPAINT, Rgb(0x0F, 0xF0, 0x00), Rgb(0xF0, 0x0F, 0x11), Rgb(0xFF, 0xFF, 0x11)},
      {plat::SRCAND, Rgb(0x3C, 0xFF, 0x81), Rgb(0x0F, 0x0F, 0xF0), Rgb(0x0C, 0x0F, 0x80)},
      {plat::SRCAND, Rgb(10, 200, 30), 0, 0},
      {plat::SRCCOPY, Rgb(10, 200, 30), Rgb(1, 2, 3), Rgb(1, 2, 3)},
  };
  for (const Case& c : cases) {
    Surface dst = Filled(12, 12, c.below);
    Surface src = Filled(12, 12, c.source);
    plat::BitBlt(dst, 2, 2, 5, 5, src, 0, 0, c.rop);
    EXPECT_EQ(dst.Get(2, 2), c.expected) << std::hex << c.rop;
    EXPECT_EQ(dst.Get(6, 6), c.expected) << std::hex << c.rop;
    EXPECT_EQ(dst.Get(7, 7), c.below) << "outside the rectangle " << std::hex << c.rop;
    EXPECT_EQ(dst.Get(1, 2), c.below) << "outside the rectangle " << std::hex << c.rop;
  }
}

}  // namespace

namespace {

// A surface whose every pixel has its own colour, so that any wrong source pixel shows.
Surface Numbered(int w, int h) {
  Surface s;
  s.SetSize(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) s.pixels[static_cast<size_t>(y) * w + x] = Rgb(x, y, 77);
  }
  return s;
}

TEST(RasterOps, PenModesOfEveryFigure) {
  // Mask pen: pixel AND pen colour, so white changes nothing; copy pen paints the colour.
  const Color below = Rgb(90, 150, 210);
  const Color pen = Rgb(0xF0, 0x0F, 0xFF);
  struct Mode {
    int mode;
    Color colour, expected;
  } modes[] = {
      {plat::kDrawMask, kWhite, below},
      {plat::kDrawMask, pen, below & pen},
      {plat::kDrawCopy, kWhite, kWhite},
      {plat::kDrawCopy, pen, pen},
  };
  struct Figure {
    const char* name;
    void (*draw)(Surface&, Color);
    int x, y;  // a pixel the figure covers
  } figures[] = {
      {"line", [](Surface& s, Color c) { plat::Line(s, 2, 5, 30, 5, c); }, 17, 5},
      {"vertical", [](Surface& s, Color c) { plat::Line(s, 8, 2, 8, 30, c); }, 8, 17},
      {"diagonal", [](Surface& s, Color c) { plat::Line(s, 2, 2, 20, 20, c); }, 11, 11},
      {"box", [](Surface& s, Color c) { plat::Box(s, 3, 3, 20, 12, c, false); }, 10, 3},
      {"filled box", [](Surface& s, Color c) { plat::Box(s, 3, 3, 20, 12, c, true); }, 10, 8},
      {"circle", [](Surface& s, Color c) { plat::Circle(s, 15, 15, 6, c); }, 21, 15},
      {"arc", [](Surface& s, Color c) { plat::Arc(s, 15, 15, 6, c, 0, 3.14159f); }, 15, 9},
  };
  for (const Figure& f : figures) {
    for (int width : {1, 3}) {
      for (const Mode& m : modes) {
        Surface s = Filled(40, 40, below);
        s.drawMode = m.mode;
        s.penWidth = width;
        f.draw(s, m.colour);
        EXPECT_EQ(s.Get(f.x, f.y), m.expected) << f.name << " mode " << m.mode << " width " << width;
        EXPECT_EQ(s.Get(37, 37), below) << f.name << ": far away";
      }
    }
  }
}

TEST(RasterOps, PenLineLeavesOutItsEndPoint) {
  for (auto [x2, y2] : {std::pair{12, 3}, std::pair{3, 12}, std::pair{12, 12}}) {
    Surface s = Filled(20, 20, 0);
    s.drawMode = plat::kDrawCopy;
    s.penColor = kWhite;
    plat::PenLine(s, 3, 3, static_cast<float>(x2), static_cast<float>(y2));
    EXPECT_EQ(s.Get(3, 3), kWhite);
    EXPECT_EQ(s.Get(x2, y2), 0u) << x2 << "," << y2;
    EXPECT_EQ(s.Get((3 + x2) / 2, (3 + y2) / 2), kWhite);
    // Line draws both ends.
    plat::Line(s, 3, 3, static_cast<float>(x2), static_cast<float>(y2), Rgb(1, 2, 3));
    EXPECT_EQ(s.Get(x2, y2), Rgb(1, 2, 3));
  }
}

TEST(RasterOps, BoxCoversBothCorners) {
  Surface s = Filled(20, 20, 0);
  s.drawMode = plat::kDrawCopy;
  plat::Box(s, 12, 9, 4, 2, kWhite, false);  // corners in either order
  EXPECT_EQ(s.Get(4, 2), kWhite);
  EXPECT_EQ(s.Get(12, 9), kWhite);
  EXPECT_EQ(s.Get(8, 5), 0u) << "an outline leaves the inside";
  EXPECT_EQ(s.Get(13, 9), 0u);
  plat::Box(s, 4, 2, 12, 9, Rgb(5, 5, 5), true);
  EXPECT_EQ(s.Get(8, 5), Rgb(5, 5, 5));
  EXPECT_EQ(s.Get(12, 9), Rgb(5, 5, 5));
  EXPECT_EQ(s.Get(12, 10), 0u);
}

TEST(RasterOps, ArcRunsCounterClockwiseOnScreen) {
  // 30 to 150 degrees: the upper part of the circle (smaller y on screen).
  Surface s = Filled(40, 40, 0);
  s.drawMode = plat::kDrawCopy;
  plat::Arc(s, 20, 20, 10, kWhite, 0.5235987755982984f, 2.6179938779914917f);
  EXPECT_EQ(s.Get(20, 10), kWhite);
  EXPECT_EQ(s.Get(20, 30), 0u);
  EXPECT_EQ(s.Get(30, 20), 0u);
  EXPECT_EQ(s.Get(10, 20), 0u);
  // Start above end: the arc passes through angle 0 (the right side).
  Surface t = Filled(40, 40, 0);
  t.drawMode = plat::kDrawCopy;
  plat::Arc(t, 20, 20, 10, kWhite, 5.5f, 0.5f);
  EXPECT_EQ(t.Get(30, 20), kWhite);
  EXPECT_EQ(t.Get(10, 20), 0u);
  EXPECT_EQ(t.Get(20, 10), 0u);
  EXPECT_EQ(t.Get(20, 30), 0u);
}

TEST(Copies, ClippedToBothUsableAreas) {
  // The source's usable area is 10 x 10 of its 12 x 12: columns 10 and 11 never copy.
  const Surface src = Numbered(12, 12);
  Surface dst = Filled(22, 22, kWhite);
  plat::BitBlt(dst, 5, 5, 6, 6, src, 6, 6, plat::SRCCOPY);
  EXPECT_EQ(dst.Get(5, 5), src.Get(6, 6));
  EXPECT_EQ(dst.Get(8, 8), src.Get(9, 9));
  EXPECT_EQ(dst.Get(9, 9), kWhite) << "source column 10 lies outside the usable area";
  EXPECT_EQ(dst.Get(9, 5), kWhite);

  // Negative source and destination positions: only the overlap is drawn, in place.
  Surface d2 = Filled(22, 22, kWhite);
  plat::BitBlt(d2, -1, 2, 8, 8, src, -2, 0, plat::SRCCOPY);
  EXPECT_EQ(d2.Get(0, 2), kWhite) << "source x -1";
  EXPECT_EQ(d2.Get(1, 2), src.Get(0, 0));
  EXPECT_EQ(d2.Get(4, 9), src.Get(3, 7));
  EXPECT_EQ(d2.Get(7, 2), kWhite);

  // Nothing is written beyond the destination's usable area (its last two rows and columns).
  Surface d3 = Filled(12, 12, kWhite);
  plat::BitBlt(d3, 5, 5, 10, 10, Filled(30, 30, 0), 0, 0, plat::SRCCOPY);
  EXPECT_EQ(d3.pixels[9 * 12 + 9], 0u);
  EXPECT_EQ(d3.pixels[10 * 12 + 10], kWhite);
  EXPECT_EQ(d3.pixels[11 * 12 + 5], kWhite);

  // The same for stretch copies.
  Surface d4 = Filled(22, 22, kWhite);
  plat::StretchBlt(d4, 5, 5, 6, 6, src, 6, 6, 6, 6, plat::SRCCOPY);
  EXPECT_EQ(d4.Get(8, 8), src.Get(9, 9));
  EXPECT_EQ(d4.Get(9, 9), kWhite);
}

TEST(Copies, OverlappingCopyWithinOneSurfaceReadsTheSourceFirst) {
  Surface s = Numbered(22, 22);
  const Surface before = s;
  plat::BitBlt(s, 2, 0, 10, 10, s, 0, 0, plat::SRCCOPY);
  for (int x = 0; x < 10; ++x) EXPECT_EQ(s.Get(x + 2, 3), before.Get(x, 3)) << x;
}

TEST(Copies, NegativeWidthMirrors) {
  const Surface src = Numbered(32, 12);
  // Destination width -20 at x = 29 covers columns 29 down to 10, the source's left column at 29.
  Surface dst = Filled(52, 12, kWhite);
  plat::StretchBlt(dst, 29, 1, -20, 5, src, 3, 2, 20, 5, plat::SRCCOPY);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(dst.Get(29 - i, 1), src.Get(3 + i, 2)) << i;
  EXPECT_EQ(dst.Get(9, 1), kWhite);
  EXPECT_EQ(dst.Get(30, 1), kWhite);
  EXPECT_EQ(dst.Get(20, 5), src.Get(12, 6));
  EXPECT_EQ(dst.Get(20, 6), kWhite);

  // Raster operations apply to mirrored copies as to plain ones.
  Surface masked = Filled(52, 12, Rgb(0, 0, 255));
  plat::StretchBlt(masked, 29, 1, -20, 5, src, 3, 2, 20, 5, plat::SRCPAINT);
  EXPECT_EQ(masked.Get(29, 1), src.Get(3, 2) | Rgb(0, 0, 255));
}

TEST(Copies, GateMirroredWithinItsOwnSurface) {
  // The gate file supplies the left 150 x 150 half; a copy within the surface from the source
  // rectangle left 149, width -150 to the right half makes its mirror image.
  Surface gate;
  gate.SetSize(302, 152);
  for (int y = 0; y < 150; ++y) {
    for (int x = 0; x < 300; ++x) gate.Put(x, y, x < 150 ? Rgb(x, y, 1) : Rgb(0, 0, 200));
  }
  plat::StretchBlt(gate, 150, 0, 150, 150, gate, 149, 0, -150, 150, plat::SRCCOPY);
  for (int y : {0, 75, 149}) {
    for (int i = 0; i < 150; ++i) {
      ASSERT_EQ(gate.Get(150 + i, y), Rgb(149 - i, y, 1)) << i << "," << y;
      ASSERT_EQ(gate.Get(i, y), Rgb(i, y, 1)) << "left half unchanged";
    }
  }
}

TEST(Copies, StretchScalesByNearestPixel) {
  const Surface src = Numbered(12, 12);
  Surface dst = Filled(22, 22, 0);
  plat::StretchBlt(dst, 0, 0, 8, 8, src, 0, 0, 4, 4, plat::SRCCOPY);
  EXPECT_EQ(dst.Get(0, 0), src.Get(0, 0));
  EXPECT_EQ(dst.Get(1, 1), src.Get(0, 0));
  EXPECT_EQ(dst.Get(7, 6), src.Get(3, 3));
}

}  // namespace

namespace {

TEST(RasterOps, FarCoordinatesDrawTheirVisiblePart) {
  // Coordinates far off the surface must neither hang nor lose the part that shows.
  Surface s = Filled(40, 40, 0);
  s.drawMode = plat::kDrawCopy;
  plat::Line(s, -1e8f, 5, 1e8f, 5, kWhite);
  for (int x = 0; x < 38; ++x) ASSERT_EQ(s.Get(x, 5), kWhite) << x;
  plat::Line(s, 0, 0, 1e7f, 1e7f, Rgb(1, 2, 3));
  EXPECT_EQ(s.Get(20, 20), Rgb(1, 2, 3));
  EXPECT_EQ(s.Get(21, 20), 0u);
  s.penWidth = 5;
  plat::Line(s, 10, -3e9f, 10, 3e9f, Rgb(4, 5, 6));
  EXPECT_EQ(s.Get(10, 30), Rgb(4, 5, 6));
  plat::Circle(s, 20, 20, 1e9f, kWhite);
}

}  // namespace
