// The pixel blocks' memory on Linux: anonymous mappings on 2 MB boundaries, with the kernel
// asked for huge pages.
#include "platform/raster/pixel_blocks.h"

#include <sys/mman.h>

namespace plat {

namespace {

constexpr size_t kPage = size_t{2} << 20;  // the 2 MB page

size_t RoundUp(size_t n, size_t to) { return (n + to - 1) / to * to; }

}  // namespace

PixelBlocks::~PixelBlocks() {
  for (const auto& [start, size] : blocks_) munmap(reinterpret_cast<void*>(start), size);
}

bool PixelBlocks::Grow(size_t bytes) {
  const size_t size = RoundUp(bytes, kPage);
  // Over-reserve by one page so that the block can start on a 2 MB boundary.
  void* raw = mmap(nullptr, size + kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return false;
  const uintptr_t start = RoundUp(reinterpret_cast<uintptr_t>(raw), kPage);
  const size_t head = start - reinterpret_cast<uintptr_t>(raw);
  if (head > 0) munmap(raw, head);
  munmap(reinterpret_cast<void*>(start + size), kPage - head);
  madvise(reinterpret_cast<void*>(start), size, MADV_HUGEPAGE);  // a hint: 4 KB pages work too
  blocks_.emplace_back(start, size);
  free_[start] = size;
  return true;
}

}  // namespace plat
