// The 2 MB-page blocks that large pixel buffers are carved from (platform/pixel_memory.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace plat {

// Blocks of whole 2 MB pages, each handed out first-fit from a map of free ranges; a freed
// range joins its free neighbours. Surfaces are made at start-up and live to the end, so
// this stays a few blocks. Thread-safe.
class PixelBlocks {
 public:
  PixelBlocks() = default;
  PixelBlocks(const PixelBlocks&) = delete;
  PixelBlocks& operator=(const PixelBlocks&) = delete;
  ~PixelBlocks();  // returns the blocks: nothing taken from them may be used after

  void* Take(size_t bytes);          // nullptr if no memory could be had
  bool Give(void* p, size_t bytes);  // false if p is not from these blocks
  bool Owns(const void* p);
  size_t Reserved();  // bytes of all blocks

 private:
  bool Grow(size_t bytes);
  bool OwnsLocked(uintptr_t at) const;
  bool SameBlock(uintptr_t a, uintptr_t b) const;

  std::mutex mutex_;
  std::vector<std::pair<uintptr_t, size_t>> blocks_;
  std::map<uintptr_t, size_t> free_;
};

}  // namespace plat
