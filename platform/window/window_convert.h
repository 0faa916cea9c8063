// The game's picture as the window's pixels: 32-bit pixels with 8-bit channels in any order,
// enlarged by a whole number. Each scale up to 4 has its own loop with the scale fixed when
// compiled, writing every picture row straight into the rows of its block.
// Which rows the window already shows is known from a hash of each row last written, so
// a frame like the one before reads only the back buffer (which the frame just drew, so it is
// in the cache) and writes nothing; the window's own pixels are never read back.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/platform.h"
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

// A 64-bit hash of each picture row as it was last written to one target. A changed row that
// hashed the same would stay unsent until it changes again: about one row in 2^64.
// When a frame changed every row (a scrolling stage does, every frame), the next frames are
// written whole without hashing, and hashing resumes after a while to look again: a picture
// that has come to rest is then found within a quarter of a second.
class ShownRows {
 public:
  static constexpr int kWholeFramesUnhashed = 14;

  // The target's pixels are no longer what was written (a new surface, a cleared window).
  void Forget() {
    known_ = false;
    unhashedLeft_ = 0;
  }
  bool Known() const { return known_; }
  bool Same(int y, uint64_t hash) const { return known_ && hashes_[static_cast<size_t>(y)] == hash; }
  void Set(int y, uint64_t hash) { hashes_[static_cast<size_t>(y)] = hash; }

  // Whether this frame is written whole without hashing; counts it if so.
  bool SkipHashing() {
    if (unhashedLeft_ == 0) return false;
    --unhashedLeft_;
    known_ = false;
    return true;
  }
  // After a hashed frame: `compared` if the rows were compared with known ones, and how many
  // of them were written.
  void Hashed(bool compared, int rowsWritten) {
    if (compared && rowsWritten == kScreenHeight) unhashedLeft_ = kWholeFramesUnhashed;
    known_ = true;
  }

 private:
  std::array<uint64_t, kScreenHeight> hashes_{};
  bool known_ = false;
  int unhashedLeft_ = 0;
};

// Writes the 300 x 400 picture (rows of frame.width pixels) into the target, scale times
// enlarged. Rows that `shown` says the target already holds are skipped, unless `all` is set;
// `shown` then describes the target (or knows it does not). Returns the runs of picture rows written, as [first, end)
// pairs in order.
std::vector<std::pair<int, int>> ConvertPicture(const Surface& frame, PixelTarget to, int scale, Channels32 ch,
                                                bool all, ShownRows& shown);

}  // namespace plat
