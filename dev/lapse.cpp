#include "dev/lapse.h"

Lapses::Lapses(uint32_t seed) : state_(0x9E3779B97F4A7C15ull ^ seed) {}

// splitmix64: its own stream, so that a lapse never takes a number from the game's generator.
uint32_t Lapses::Next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

bool Lapses::Keeping() {
  if (left_ > 0) {
    // The last frame of a lapse is followed by a decision of its own, never by another lapse.
    if (--left_ == 0) afterLapse_ = true;
    return true;
  }
  if (afterLapse_) {
    afterLapse_ = false;
    return false;
  }
  if (Next() % 1000 >= 25) return false;
  left_ = 7 + static_cast<int>(Next() % 17);  // this frame and 7 to 23 more
  return true;
}
