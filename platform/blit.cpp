// Rectangle copies with raster operations, clipped against both usable areas.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/surface.h"

namespace plat {

namespace {

template <typename Op>
void CopyRows(Color* d, const Color* s, int n, Op op) {
  for (int i = 0; i < n; ++i) d[i] = op(d[i], s[i]);
}

}  // namespace

void BitBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, uint32_t rop) {
  if (w <= 0 || h <= 0) return;
  // Shrink the rectangle until both the source and the destination lie inside their usable areas.
  int left = std::max({0, -x, -sx});
  int top = std::max({0, -y, -sy});
  int right = std::min({w, dst.UsableWidth() - x, src.UsableWidth() - sx});
  int bottom = std::min({h, dst.UsableHeight() - y, src.UsableHeight() - sy});
  if (left >= right || top >= bottom) return;
  const int n = right - left;

  // A copy within one surface reads the source as it was before the copy.
  std::vector<Color> scratch;
  const Color* srcBase = src.pixels.data();
  int srcStride = src.width;
  int srcX0 = sx + left, srcY0 = sy + top;
  if (&src == &dst) {
    scratch.resize(static_cast<size_t>(n) * (bottom - top));
    for (int j = top; j < bottom; ++j) {
      std::memcpy(&scratch[static_cast<size_t>(j - top) * n],
                  &src.pixels[static_cast<size_t>(sy + j) * src.width + sx + left], n * sizeof(Color));
    }
    srcBase = scratch.data();
    srcStride = n;
    srcX0 = 0;
    srcY0 = 0;
  }

  for (int j = top; j < bottom; ++j) {
    Color* d = &dst.pixels[static_cast<size_t>(y + j) * dst.width + x + left];
    const Color* s = srcBase + static_cast<size_t>(srcY0 + j - top) * srcStride + srcX0;
    switch (rop) {
      case SRCPAINT: CopyRows(d, s, n, [](Color a, Color b) { return a | b; }); break;
      case SRCAND: CopyRows(d, s, n, [](Color a, Color b) { return a & b; }); break;
      default: std::memcpy(d, s, n * sizeof(Color)); break;
    }
  }
}

void StretchBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, int sw, int sh,
                uint32_t rop) {
  if (w == 0 || h == 0 || sw == 0 || sh == 0) return;
  // A negative extent runs from its edge leftwards (or upwards): edge, edge - 1, ...
  const int dw = std::abs(w), dh = std::abs(h), aw = std::abs(sw), ah = std::abs(sh);
  const int dxStep = w > 0 ? 1 : -1, dyStep = h > 0 ? 1 : -1;
  const int sxStep = sw > 0 ? 1 : -1, syStep = sh > 0 ? 1 : -1;

  // Nearest-neighbour source column for every destination column inside both usable areas.
  thread_local std::vector<std::pair<int, int>> columns;  // destination x, source x
  columns.clear();
  for (int i = 0; i < dw; ++i) {
    const int tx = x + dxStep * i;
    const int fx = sx + sxStep * static_cast<int>((2LL * i + 1) * aw / (2LL * dw));
    if (tx >= 0 && tx < dst.UsableWidth() && fx >= 0 && fx < src.UsableWidth()) columns.emplace_back(tx, fx);
  }
  if (columns.empty()) return;

  // Copies within one surface read the source before anything is written.
  const Surface* from = &src;
  Surface copy;
  if (&src == &dst) {
    copy.width = src.width;
    copy.height = src.height;
    copy.pixels = src.pixels;
    from = &copy;
  }

  for (int j = 0; j < dh; ++j) {
    const int ty = y + dyStep * j;
    const int fy = sy + syStep * static_cast<int>((2LL * j + 1) * ah / (2LL * dh));
    if (ty < 0 || ty >= dst.UsableHeight() || fy < 0 || fy >= from->UsableHeight()) continue;
    Color* drow = &dst.pixels[static_cast<size_t>(ty) * dst.width];
    const Color* srow = &from->pixels[static_cast<size_t>(fy) * from->width];
    switch (rop) {
      case SRCPAINT: for (auto [tx, fx] : columns) drow[tx] |= srow[fx]; break;
      case SRCAND: for (auto [tx, fx] : columns) drow[tx] &= srow[fx]; break;
      default: for (auto [tx, fx] : columns) drow[tx] = srow[fx]; break;
    }
  }
}

}  // namespace plat
