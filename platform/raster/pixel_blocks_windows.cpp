// The pixel blocks' memory on Windows: committed VirtualAlloc regions. Large pages there need
// a privilege a game does not have, so the blocks keep ordinary pages, still in 2 MB steps.
#include "platform/raster/pixel_blocks.h"

#include <windows.h>

namespace plat {

namespace {

constexpr size_t kStep = size_t{2} << 20;

size_t RoundUp(size_t n, size_t to) { return (n + to - 1) / to * to; }

}  // namespace

PixelBlocks::~PixelBlocks() {
  for (const auto& block : blocks_) VirtualFree(reinterpret_cast<void*>(block.first), 0, MEM_RELEASE);
}

bool PixelBlocks::Grow(size_t bytes) {
  const size_t size = RoundUp(bytes, kStep);
  void* start = VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (start == nullptr) return false;
  blocks_.emplace_back(reinterpret_cast<uintptr_t>(start), size);
  free_[reinterpret_cast<uintptr_t>(start)] = size;
  return true;
}

}  // namespace plat
