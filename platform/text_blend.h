// The text colour laid over a pixel at a glyph's partial coverage, one colour part at a time.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/surface.h"

namespace plat {

// below + ((text - below) * a + 127) / 255 with the division truncating towards zero, for a
// coverage a of 1..254, computed as the weighted sum text * a + below * (255 - a) divided by
// 255 with a multiply and a shift. Truncating towards zero rounds a sum below the pixel up and
// a sum above it down, so the rounding term is 381 = 127 + 254 when the text is darker; the
// result never passes the pixel itself there, hence the limit.
inline int BlendPart(int below, int text, int a) {
  const uint32_t sum = static_cast<uint32_t>(text * a + below * (255 - a) + (text < below ? 381 : 127));
  return std::min(static_cast<int>((sum * 0x8081u) >> 23), std::max(text, below));
}

inline Color BlendText(Color below, int tr, int tg, int tb, int a) {
  return Rgb(BlendPart(RedOf(below), tr, a), BlendPart(GreenOf(below), tg, a), BlendPart(BlueOf(below), tb, a));
}

}  // namespace plat
