// The per-pixel effect of a raster operation on 24-bit RGB values.
#pragma once

#include "platform/surface.h"

namespace plat {

inline Color ApplyRop(uint32_t rop, Color dst, Color src) {
  switch (rop) {
    case SRCPAINT: return dst | src;
    case SRCAND: return dst & src;
    default: return src;  // SRCCOPY
  }
}

// The effect of a pen of the given draw mode on a pixel.
inline Color ApplyDrawMode(int mode, Color dst, Color pen) { return mode == kDrawMask ? (dst & pen) : pen; }

}  // namespace plat
