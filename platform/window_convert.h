// The game's picture as the window's pixels: 32-bit pixels with 8-bit channels in any order,
// enlarged by a whole number. Each scale up to 4 has its own loop with the scale fixed when
// compiled: every picture row is widened once and then copied to the rows of its block.
// Rows the target already shows are left alone, so a frame like the one before costs one
// comparison and no writing.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/surface.h"

namespace plat {

// Where each 8-bit channel sits in a 32-bit pixel, and the bits set in every pixel (alpha).
struct Channels32 {
  int redShift = 16, greenShift = 8, blueShift = 0;
  uint32_t alwaysSet = 0;
};

// The enlarged picture's top-left pixel in the target, and the target's row pitch in pixels.
struct PixelTarget {
  uint32_t* pixels = nullptr;
  int pitch = 0;
};

// Writes the 300 x 400 picture (rows of frame.width pixels) into the target, scale times
// enlarged. Unless `all` is set, a picture row whose enlarged pixels the target already holds
// is skipped. Returns the runs of picture rows written, as [first, end) pairs in order.
std::vector<std::pair<int, int>> ConvertPicture(const Surface& frame, PixelTarget to, int scale, Channels32 ch,
                                                bool all);

}  // namespace plat
