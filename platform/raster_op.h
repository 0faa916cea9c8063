// The per-pixel raster operations of the copies, one row at a time, and the masked sprite
// copy that does a sprite's two copies in one pass.
#pragma once

#include "platform/surface.h"

namespace plat {

// The rows never overlap: a copy within one surface goes through a scratch copy first.
inline void OrRow(Color* __restrict d, const Color* __restrict s, int n) {
  for (int i = 0; i < n; ++i) d[i] |= s[i];
}

inline void AndRow(Color* __restrict d, const Color* __restrict s, int n) {
  for (int i = 0; i < n; ++i) d[i] &= s[i];
}

// The mask OR'ed in, then the image AND'ed over it.
inline void MaskedRow(Color* __restrict d, const Color* __restrict mask, const Color* __restrict image, int n) {
  for (int i = 0; i < n; ++i) d[i] = (d[i] | mask[i]) & image[i];
}

// The same pixels as BitBlt of the mask cell with SRCPAINT followed by BitBlt of the image
// cell with SRCAND, both w x h at (x, y) of dst, but in one pass over the destination.
void MaskedBlt(Surface& dst, int x, int y, int w, int h, const Surface& sheet, int maskX, int maskY, int imageX,
               int imageY);

}  // namespace plat
