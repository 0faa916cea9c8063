/*
 * Sizes and fills a pixel buffer; resizing zeroes every pixel, and negative sides become 0.
 */
#include "platform/surface.h"

#include <algorithm>

namespace plat {

void Surface::SetSize(int w, int h) {
  width = std::max(w, 0);
  height = std::max(h, 0);
  pixels.assign(static_cast<size_t>(width) * height, 0);
}

void Surface::Fill(Color c) { std::fill(pixels.begin(), pixels.end(), c); }

}  // namespace plat
