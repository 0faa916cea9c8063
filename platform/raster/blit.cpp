// Rectangle copies with raster operations, clipped against both usable areas.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/core/processor.h"
#include "platform/raster/raster_op.h"
#include "platform/surface.h"

namespace plat {

#if defined(SOSHOJIN_AVX2)
void MaskedRowsAvx2(Color* d, const Color* mask, const Color* image, int n, int rows, int dstStride,
                    int sheetStride);  // blit_avx2.cpp
#endif

namespace {

// The part of a w x h copy from (sx, sy) of src to (x, y) of dst that lies inside both usable
// areas, as offsets into the rectangle: columns left..right - 1, rows top..bottom - 1.
struct Clip {
  int left, top, right, bottom;
  bool Empty() const { return left >= right || top >= bottom; }
  bool operator==(const Clip&) const = default;
};

// Worked out in 64 bits, so that any int position, however far off, clips without overflow;
// a clip that is not empty lies inside both surfaces and so fits an int again.
Clip ClipCopy(const Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy) {
  const int64_t left = std::max<int64_t>({0, -int64_t{x}, -int64_t{sx}});
  const int64_t top = std::max<int64_t>({0, -int64_t{y}, -int64_t{sy}});
  const int64_t right = std::min<int64_t>({w, int64_t{dst.UsableWidth()} - x, int64_t{src.UsableWidth()} - sx});
  const int64_t bottom = std::min<int64_t>({h, int64_t{dst.UsableHeight()} - y, int64_t{src.UsableHeight()} - sy});
  if (left >= right || top >= bottom) return {0, 0, 0, 0};
  return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)};
}

// The nearest source pixel to destination step i when src pixels stretch over dst pixels;
// one to one (the mirrored enemies) it is i itself, with no division.
int64_t SourceStep(int64_t i, int64_t src, int64_t dst) {
  if (src == dst) return i;
  return (2 * i + 1) * src / (2 * dst);
}

// The steps i in [0, count) whose position edge + step * i falls in [0, limit).
std::pair<int64_t, int64_t> StepsInside(int64_t edge, int step, int64_t count, int64_t limit) {
  if (step > 0) return {std::max<int64_t>(0, -edge), std::min(count, limit - edge)};
  return {std::max<int64_t>(0, edge - limit + 1), std::min(count, edge + 1)};
}

// The rows of a masked copy: mask OR'ed in, image AND'ed over it.
void MaskedRows(Color* d, const Color* mask, const Color* image, int n, int rows, int dstStride, int sheetStride) {
#if defined(SOSHOJIN_AVX2)
  if (HasAvx2()) return MaskedRowsAvx2(d, mask, image, n, rows, dstStride, sheetStride);
#endif
  for (int j = 0; j < rows; ++j, d += dstStride, mask += sheetStride, image += sheetStride) {
    MaskedRow(d, mask, image, n);
  }
}

Color* DstRow(Surface& s, int x, int y) { return &s.pixels[static_cast<size_t>(y) * s.width + x]; }
const Color* SrcRow(const Surface& s, int x, int y) { return &s.pixels[static_cast<size_t>(y) * s.width + x]; }

}  // namespace

void BitBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, uint32_t rop) {
  if (w <= 0 || h <= 0) return;
  // Shrink the rectangle until both the source and the destination lie inside their usable areas.
  const Clip c = ClipCopy(dst, x, y, w, h, src, sx, sy);
  if (c.Empty()) return;
  const int n = c.right - c.left;

  // A copy within one surface reads the source as it was before the copy.
  std::vector<Color> scratch;
  const Color* srcBase = src.pixels.data();
  int srcStride = src.width;
  int srcX0 = sx + c.left, srcY0 = sy + c.top;
  if (&src == &dst) {
    scratch.resize(static_cast<size_t>(n) * (c.bottom - c.top));
    for (int j = c.top; j < c.bottom; ++j) {
      std::memcpy(&scratch[static_cast<size_t>(j - c.top) * n], SrcRow(src, sx + c.left, sy + j), n * sizeof(Color));
    }
    srcBase = scratch.data();
    srcStride = n;
    srcX0 = 0;
    srcY0 = 0;
  }

  for (int j = c.top; j < c.bottom; ++j) {
    Color* d = DstRow(dst, x + c.left, y + j);
    const Color* s = srcBase + static_cast<size_t>(srcY0 + j - c.top) * srcStride + srcX0;
    switch (rop) {
      case SRCPAINT: OrRow(d, s, n); break;
      case SRCAND: AndRow(d, s, n); break;
      default: std::memcpy(d, s, n * sizeof(Color)); break;
    }
  }
}

void MaskedBlt(Surface& dst, int x, int y, int w, int h, const Surface& sheet, int maskX, int maskY, int imageX,
               int imageY) {
  if (w <= 0 || h <= 0) return;
  // Most sprites lie wholly on the destination with both cells on the sheet: nothing to clip.
  const auto inside = [w, h](const Surface& s, int px, int py) {
    return px >= 0 && py >= 0 && px <= s.UsableWidth() - w && py <= s.UsableHeight() - h;
  };
  const bool whole = &sheet != &dst && inside(dst, x, y) && inside(sheet, maskX, maskY) &&
                     inside(sheet, imageX, imageY);
  const Clip c = whole ? Clip{0, 0, w, h} : ClipCopy(dst, x, y, w, h, sheet, maskX, maskY);
  // One pass gives the same pixels only where both copies cover the same rectangle and the
  // sheet is not the destination itself.
  if (!whole && (&sheet == &dst || !(c == ClipCopy(dst, x, y, w, h, sheet, imageX, imageY)))) {
    BitBlt(dst, x, y, w, h, sheet, maskX, maskY, SRCPAINT);
    BitBlt(dst, x, y, w, h, sheet, imageX, imageY, SRCAND);
    return;
  }
  if (c.Empty()) return;
  const int n = c.right - c.left;
  Color* d = DstRow(dst, x + c.left, y + c.top);
  const Color* m = SrcRow(sheet, maskX + c.left, maskY + c.top);
  const Color* i = SrcRow(sheet, imageX + c.left, imageY + c.top);
  MaskedRows(d, m, i, n, c.bottom - c.top, dst.width, sheet.width);
}

void StretchBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, int sw, int sh,
                uint32_t rop) {
  if (w == 0 || h == 0 || sw == 0 || sh == 0) return;
  // A negative extent runs from its edge leftwards (or upwards): edge, edge - 1, ... Sizes and
  // positions are taken in 64 bits, so that any int is safe, and only the steps that land
  // inside the destination are visited.
  const int64_t dw = std::abs(int64_t{w}), dh = std::abs(int64_t{h});
  const int64_t aw = std::abs(int64_t{sw}), ah = std::abs(int64_t{sh});
  const int dxStep = w > 0 ? 1 : -1, dyStep = h > 0 ? 1 : -1;
  const int sxStep = sw > 0 ? 1 : -1, syStep = sh > 0 ? 1 : -1;

  // Nearest-neighbour source column for every destination column inside both usable areas.
  thread_local std::vector<std::pair<int, int>> columns;  // destination x, source x
  columns.clear();
  const auto [i0, i1] = StepsInside(x, dxStep, dw, dst.UsableWidth());
  for (int64_t i = i0; i < i1; ++i) {
    const int64_t fx = sx + sxStep * SourceStep(i, aw, dw);
    if (fx >= 0 && fx < src.UsableWidth()) columns.emplace_back(static_cast<int>(x + dxStep * i), static_cast<int>(fx));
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

  const auto [j0, j1] = StepsInside(y, dyStep, dh, dst.UsableHeight());
  for (int64_t j = j0; j < j1; ++j) {
    const int64_t ty = y + dyStep * j;
    const int64_t fy = sy + syStep * SourceStep(j, ah, dh);
    if (fy < 0 || fy >= from->UsableHeight()) continue;
    Color* drow = &dst.pixels[static_cast<size_t>(ty) * dst.width];
    const Color* srow = &from->pixels[static_cast<size_t>(fy) * from->width];
    switch (rop) {
      case SRCPAINT:
        for (auto [tx, fx] : columns) drow[tx] |= srow[fx];
        break;
      case SRCAND:
        for (auto [tx, fx] : columns) drow[tx] &= srow[fx];
        break;
      default:
        for (auto [tx, fx] : columns) drow[tx] = srow[fx];
        break;
    }
  }
}

}  // namespace plat
