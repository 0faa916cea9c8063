// Memory for the pixels of surfaces. Each frame reads and writes a few megabytes of pictures
// after the game has slept for most of the frame period; by then the processor's address
// translations are gone, and with ordinary 4 KB pages that costs more than the copying
// itself (about twice as long for a 480 KB copy, measured). Large pixel buffers are therefore
// carved out of blocks the kernel is asked to back with 2 MB pages; small ones, and any
// buffer when that memory cannot be had, come from the ordinary heap.
#pragma once

#include <cstddef>
#include <new>

namespace plat {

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
