// The drawing primitives take any int position and size, and any float, however far off:
// no overflow (the sanitizer build checks), and exactly the part that falls on the surface.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/raster/raster_op.h"
#include "platform/surface.h"
#include "render/sprite.h"

namespace {

using plat::Surface;

Surface Patterned(int w, int h, uint32_t seed) {
  Surface s;
  s.SetSize(w, h);
  for (int i = 0; i < w * h; ++i)
    s.pixels[static_cast<size_t>(i)] = (static_cast<uint32_t>(i) * 2654435761u ^ seed) & 0xFFFFFF;
  return s;
}

// The destination pixel (px, py) after a plain copy, worked out pixel by pixel in 64 bits.
plat::Color CopiedPixel(const Surface& before, const Surface& src, int64_t px, int64_t py, int64_t x, int64_t y,
                        int64_t w, int64_t h, int64_t sx, int64_t sy) {
  const int64_t i = px - x, j = py - y, fx = sx + i, fy = sy + j;
  if (i < 0 || i >= w || j < 0 || j >= h) return before.Get(static_cast<int>(px), static_cast<int>(py));
  if (fx < 0 || fy < 0 || fx >= src.UsableWidth() || fy >= src.UsableHeight()) {
    return before.Get(static_cast<int>(px), static_cast<int>(py));
  }
  return src.pixels[static_cast<size_t>(fy) * src.width + static_cast<size_t>(fx)];
}

const int kFar[] = {INT_MIN, INT_MIN + 1, -(1 << 30), -7, 0, 5, 1 << 30, INT_MAX - 1, INT_MAX};

TEST(FarCoordinates, CopiesClipExactlyForAnyPositionAndSize) {
  const Surface src = Patterned(14, 12, 0x5a5a5a);
  for (int x : kFar) {
    for (int sx : kFar) {
      for (int w : {1, 9, INT_MAX}) {
        Surface dst = Patterned(12, 10, 0x123456);
        const Surface before = dst;
        // Rows stay near the surface so that columns alone are under test; then the roles swap.
        plat::BitBlt(dst, x, 1, w, 6, src, sx, 2, plat::SRCCOPY);
        for (int py = 0; py < dst.UsableHeight(); ++py) {
          for (int px = 0; px < dst.UsableWidth(); ++px) {
            ASSERT_EQ(dst.Get(px, py), CopiedPixel(before, src, px, py, x, 1, w, 6, sx, 2))
                << "x " << x << " sx " << sx << " w " << w << " at " << px << "," << py;
          }
        }
        Surface rows = before;
        plat::BitBlt(rows, 1, x, 6, w, src, 2, sx, plat::SRCCOPY);
        for (int py = 0; py < rows.UsableHeight(); ++py) {
          for (int px = 0; px < rows.UsableWidth(); ++px) {
            ASSERT_EQ(rows.Get(px, py), CopiedPixel(before, src, px, py, 1, x, 6, w, 2, sx));
          }
        }
        // The masked sprite copy clips the same way: far off, it leaves everything alone.
        Surface sprite = before;
        plat::MaskedBlt(sprite, x, x, w, w, src, sx, 0, 0, sx);
        render::DrawMaskedSprite(sprite, x, x, 4, 4, src, 0, 0, 4, 0);
        if (x > 11 || int64_t{x} + w <= 0) {
          EXPECT_EQ(sprite.pixels, before.pixels) << x << " " << w;
        }
      }
    }
  }
}

TEST(FarCoordinates, StretchedCopiesAndTextFarOffLeaveTheSurfaceAlone) {
  const Surface src = Patterned(14, 12, 0x5a5a5a);
  for (int x : kFar) {
    for (int w : {INT_MIN, -9, 9, INT_MAX}) {
      Surface dst = Patterned(12, 10, 0x123456);
      const Surface before = dst;
      plat::StretchBlt(dst, x, x, w, w, src, 0, 0, 12, -12, plat::SRCCOPY);
      plat::StretchBlt(dst, x, 0, w, 5, src, x, x, w, w, plat::SRCPAINT);
      if (x < -1000 || x > 1000) plat::DrawString(dst, "蒼翔陣 far", x, x);
      // The columns the copies run over, from edge to edge: away from the surface, nothing changes.
      const int64_t lo = w > 0 ? x : int64_t{x} + w + 1, hi = w > 0 ? int64_t{x} + w - 1 : x;
      if (hi < 0 || lo > 11) {
        EXPECT_EQ(dst.pixels, before.pixels) << x << " " << w;
      }
    }
  }
  // A mirrored copy as wide as the int range, running leftwards from INT_MAX down to column 1,
  // still draws the part on the surface: columns 1..11 lie at the copy's far end, where the
  // mirror has put the source's last column; column 0 and the rows below the copy stay.
  Surface dst = Patterned(12, 10, 0x123456);
  const Surface before = dst;
  plat::StretchBlt(dst, INT_MAX, 0, INT_MIN + 1, 8, src, 0, 0, 12, 8, plat::SRCCOPY);
  for (int py = 0; py < dst.UsableHeight(); ++py) {
    for (int px = 0; px < dst.UsableWidth(); ++px) {
      const plat::Color want = px >= 1 && py < 8 ? src.Get(11, py) : before.Get(px, py);
      ASSERT_EQ(dst.Get(px, py), want) << px << "," << py;
    }
  }
}

TEST(FarCoordinates, LinesBoxesAndCirclesTakeAnyFloat) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const float far[] = {-1e30f, -3e9f, -2.2e9f, -1e5f, 4.0f, 1e5f, 2.2e9f, 1e30f, inf, -inf, nan};
  for (int width : {1, 3}) {
    Surface s = Patterned(12, 10, 0x123456);
    s.penWidth = width;
    for (float a : far) {
      for (float b : far) {
        plat::Line(s, a, b, b, a, 0);
        plat::PenLine(s, a, 4, b, 4);
        plat::Box(s, a, b, 5, 5, 0, true);
        plat::Box(s, a, 2, b, 3, 0, false);
        plat::Circle(s, a, b, 3, 0);
        plat::Circle(s, 5, 5, a, 0);
        plat::Arc(s, a, b, 3, 0, 0.5f, b);
      }
    }
  }
}

}  // namespace
