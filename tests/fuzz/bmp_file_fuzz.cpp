// Fuzz target: the BMP loader. Any bytes either decode into the surface or are refused with a
// reason; the surface keeps its size whatever the picture says, and a refused picture leaves
// it as it was.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/surface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  // The surface sizes of the game's sheets: small sprites and a full background.
  static const int kSizes[][2] = {{92, 62}, {302, 402}, {3, 3}};
  const auto& wh = kSizes[size % 3];
  plat::Surface s;
  s.SetSize(wh[0], wh[1]);
  s.Fill(0x123456);
  std::string cause;
  if (!plat::DecodeBitmap(s, bytes, &cause)) {
    if (cause.empty()) std::abort();
    for (plat::Color c : s.pixels) {
      if (c != 0x123456) std::abort();
    }
    return 0;
  }
  if (s.width != wh[0] || s.height != wh[1] || s.pixels.size() != static_cast<size_t>(wh[0]) * wh[1]) std::abort();
  for (plat::Color c : s.pixels) {
    if (c > 0xFFFFFF) std::abort();
  }
  return 0;
}
