// Small pieces every stage drawing step shares: whole-pixel blit coordinates, the masked
// sprite (mask cell OR'ed in, then image cell AND'ed over it) and the resting pen.
#pragma once

#include <cstdint>

#include "platform/surface.h"
#include "shell/numeric.h"

namespace render {

// A position becomes a blit coordinate by rounding to the nearest whole pixel, halves to even.
inline int32_t Round(double v) { return num::StoreLong(v); }

// Draws the w x h sprite whose mask cell is at (maskX, maskY) and image cell at
// (imageX, imageY) of the sheet, with its top-left corner at (x, y) of dst. A cell that does
// not lie wholly inside the sheet's usable area (the last explosion and burst frames) draws
// nothing.
void DrawMaskedSprite(plat::Surface& dst, int32_t x, int32_t y, int w, int h, const plat::Surface& sheet, int maskX,
                      int maskY, int imageX, int imageY);

// An RGB colour as the window system builds it: each part above 255 counts as 255, below 0 as 0.
inline plat::Color PenRgb(int r, int g, int b) {
  auto part = [](int v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
  return plat::Rgb(part(r), part(g), part(b));
}

// Between drawing steps the back buffer rests in mask mode with a 1-pixel black pen.
inline void RestPen(plat::Surface& back) {
  back.drawMode = plat::kDrawMask;
  back.penWidth = 1;
  back.penColor = plat::Rgb(0, 0, 0);
}

}  // namespace render
