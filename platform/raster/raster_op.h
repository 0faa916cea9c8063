// The per-pixel raster operations of the copies, one row at a time, and the masked sprite
// copy that does a sprite's two copies in one pass.
#pragma once

#include <cstring>

#include "platform/surface.h"

namespace plat {

// Four pixels at a time: sprite rows are short, and a plain loop is left scalar at -O2.
using Quad = Color __attribute__((vector_size(16)));

inline Quad LoadQuad(const Color* p) {
  Quad q;
  std::memcpy(&q, p, sizeof q);
  return q;
}

inline void StoreQuad(Color* p, Quad q) { std::memcpy(p, &q, sizeof q); }

// d[i] = op(d[i], s[i]) for n pixels; the rows never overlap (a copy within one surface goes
// through a scratch copy first).
template <typename Op>
inline void ApplyRow(Color* __restrict d, const Color* __restrict s, int n, Op op) {
  int i = 0;
  for (; i + 4 <= n; i += 4) StoreQuad(d + i, op(LoadQuad(d + i), LoadQuad(s + i)));
  for (; i < n; ++i) d[i] = op(d[i], s[i]);
}

inline void OrRow(Color* d, const Color* s, int n) {
  ApplyRow(d, s, n, [](auto a, auto b) { return a | b; });
}

inline void AndRow(Color* d, const Color* s, int n) {
  ApplyRow(d, s, n, [](auto a, auto b) { return a & b; });
}

// The mask OR'ed in, then the image AND'ed over it.
inline void MaskedRow(Color* __restrict d, const Color* __restrict mask, const Color* __restrict image, int n) {
  int i = 0;
  for (; i + 4 <= n; i += 4) StoreQuad(d + i, (LoadQuad(d + i) | LoadQuad(mask + i)) & LoadQuad(image + i));
  // A 10-pixel bullet row ends in a pair: both pixels at once.
  if (i + 2 <= n) {
    uint64_t a, m, g;
    std::memcpy(&a, d + i, 8);
    std::memcpy(&m, mask + i, 8);
    std::memcpy(&g, image + i, 8);
    a = (a | m) & g;
    std::memcpy(d + i, &a, 8);
    i += 2;
  }
  for (; i < n; ++i) d[i] = (d[i] | mask[i]) & image[i];
}

// The same pixels as BitBlt of the mask cell with SRCPAINT followed by BitBlt of the image
// cell with SRCAND, both w x h at (x, y) of dst, but in one pass over the destination.
void MaskedBlt(Surface& dst, int x, int y, int w, int h, const Surface& sheet, int maskX, int maskY, int imageX,
               int imageY);

}  // namespace plat
