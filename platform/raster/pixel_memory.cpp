/*
 * Serves pixel buffers of 64 KB or more from one shared, mutex-guarded set of blocks, and smaller
 * ones from the heap. A large request the blocks cannot meet also falls back to the heap, so
 * freeing offers the pointer to the blocks first and deletes it only if they refuse it. The byte
 * count passed on freeing must match the one allocated, since no size is stored with a buffer.
 */
#include "platform/raster/pixel_memory.h"

#include "platform/raster/pixel_blocks.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace plat {

namespace {

constexpr size_t kSmallest = size_t{64} << 10;  // below this, the ordinary heap
constexpr size_t kAlign = 64;                   // a cache line

size_t RoundUp(size_t n, size_t to) { return (n + to - 1) / to * to; }

}  // namespace

void* PixelBlocks::Take(size_t bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Rounding keeps range starts and lengths multiples of 64: 100,000 bytes take 100,032 and leave
  // 1,997,120 of a fresh 2 MB block.
  bytes = RoundUp(bytes, kAlign);
  for (int attempt = 0; attempt < 2; ++attempt) {
    for (auto it = free_.begin(); it != free_.end(); ++it) {
      if (it->second < bytes) continue;
      const uintptr_t at = it->first;
      const size_t left = it->second - bytes;
      free_.erase(it);
      if (left > 0) free_[at + bytes] = left;
      return reinterpret_cast<void*>(at);
    }
    // Only the first failed scan grows the blocks; the second then finds the new range, which is
    // at least as large as the request.
    if (attempt == 0 && !Grow(bytes)) return nullptr;
  }
  return nullptr;
}

bool PixelBlocks::Give(void* p, size_t bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  const uintptr_t at = reinterpret_cast<uintptr_t>(p);
  if (!OwnsLocked(at)) return false;
  bytes = RoundUp(bytes, kAlign);
  auto it = free_.emplace(at, bytes).first;
  auto next = std::next(it);
  // Two blocks may touch in memory, so adjacency alone is not enough: a free range must stay
  // within one block.
  if (next != free_.end() && it->first + it->second == next->first && SameBlock(it->first, next->first)) {
    it->second += next->second;
    free_.erase(next);
  }
  // The following range is already absorbed, so this merge can join all three; the first map entry
  // has no predecessor.
  if (it != free_.begin()) {
    auto before = std::prev(it);
    if (before->first + before->second == it->first && SameBlock(before->first, it->first)) {
      before->second += it->second;
      free_.erase(it);
    }
  }
  return true;
}

bool PixelBlocks::Owns(const void* p) {
  std::lock_guard<std::mutex> lock(mutex_);
  return OwnsLocked(reinterpret_cast<uintptr_t>(p));
}

size_t PixelBlocks::Reserved() {
  std::lock_guard<std::mutex> lock(mutex_);
  size_t total = 0;
  for (const auto& block : blocks_) total += block.second;
  return total;
}

bool PixelBlocks::OwnsLocked(uintptr_t at) const {
  for (const auto& [start, size] : blocks_) {
    if (at >= start && at < start + size) return true;
  }
  return false;
}

bool PixelBlocks::SameBlock(uintptr_t a, uintptr_t b) const {
  for (const auto& [start, size] : blocks_) {
    if (a >= start && a < start + size) return b >= start && b < start + size;
  }
  return false;
}

namespace {

PixelBlocks& TheBlocks() {
  static PixelBlocks* blocks = new PixelBlocks;  // never destroyed: surfaces of static objects outlive it
  return *blocks;
}

}  // namespace
#if defined(__SANITIZE_ADDRESS__)
#define SOSHOJIN_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOSHOJIN_ADDRESS_SANITIZER 1
#endif
#endif

bool PixelBlocksInUse() {
#if defined(SOSHOJIN_ADDRESS_SANITIZER)
  return false;
#else
  return true;
#endif
}

void* AllocatePixels(size_t bytes) {
  if (bytes >= kSmallest && PixelBlocksInUse()) {
    if (void* p = TheBlocks().Take(bytes)) return p;
  }
  return ::operator new(bytes);
}

void FreePixels(void* p, size_t bytes) {
  if (!p) return;
  if (bytes >= kSmallest && TheBlocks().Give(p, bytes)) return;
  ::operator delete(p);
}

bool InPixelBlocks(const void* p) { return TheBlocks().Owns(p); }

}  // namespace plat
