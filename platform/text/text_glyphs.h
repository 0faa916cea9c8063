// One glyph's coverage as DrawString lays it, for checking text against a plain reference.
#pragma once

#include <cstdint>
#include <vector>

namespace plat {

struct GlyphImage {
  // The box's top-left from the pen at the text's top-left corner, and how far the pen moves on.
  int left = 0, top = 0, width = 0, height = 0, advance = 0;
  std::vector<uint8_t> coverage;  // width * height, row by row, 0..255
};

// The glyph of a code point at a size in points, regular or bold; the text font must be open.
GlyphImage GlyphFor(int points, bool bold, uint32_t code);

}  // namespace plat
