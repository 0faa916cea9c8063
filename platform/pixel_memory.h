// Memory for the pixels of surfaces. Each frame reads and writes a few megabytes of pictures
// after the game has slept for most of the frame period; by then the processor's address
// translations are gone, and with ordinary 4 KB pages that costs more than the copying
// itself (about twice as long for a 480 KB copy, measured). Large pixel buffers are therefore
// carved out of blocks the kernel is asked to back with 2 MB pages; small ones, and any
// buffer when that memory cannot be had, come from the ordinary heap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <new>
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

void* AllocatePixels(size_t bytes);
void FreePixels(void* p, size_t bytes);

// Whether large buffers come from the blocks: not in a sanitizer build, whose own heap
// checks every pixel written outside a surface.
bool PixelBlocksInUse();
// True if p lies in the 2 MB-page blocks (for the tests).
bool InPixelBlocks(const void* p);

template <class T>
struct PixelAllocator {
  using value_type = T;
  PixelAllocator() = default;
  template <class U>
  PixelAllocator(const PixelAllocator<U>&) {}
  T* allocate(size_t n) {
    if (n > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AllocatePixels(n * sizeof(T)));
  }
  void deallocate(T* p, size_t n) { FreePixels(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const PixelAllocator<U>&) const {
    return true;
  }
};

}  // namespace plat
