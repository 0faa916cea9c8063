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
      {plat::SRCPAINT, Rgb(10, 200, 30), kWhite, kWhite},                  // white mask covers
      {plat::SRCAND, Rgb(10, 200, 30), kWhite, Rgb(10, 200, 30)},          // white leaves it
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
