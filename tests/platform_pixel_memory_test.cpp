// Pixel memory: large buffers come from the 2 MB-page blocks, small ones from the heap; freed
// ranges are used again and join their neighbours, so surfaces made and dropped over and over
// do not make the blocks grow.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/raster/pixel_blocks.h"
#include "platform/raster/pixel_memory.h"
#include "platform/surface.h"

namespace {

TEST(PixelMemory, LargeBuffersComeFromTheBlocksAlignedAndSmallOnesFromTheHeap) {
  const struct {
    size_t bytes;
    bool inBlocks;
  } cases[] = {{16, false}, {64 * 1024 - 4, false}, {64 * 1024, true}, {302 * 402 * 4, true}, {5u << 20, true}};
  for (const auto& c : cases) {
    void* p = plat::AllocatePixels(c.bytes);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(plat::InPixelBlocks(p), c.inBlocks && plat::PixelBlocksInUse()) << c.bytes;
    if (c.inBlocks) {
      EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 64, 0u) << c.bytes;
    }
    std::memset(p, 0xA5, c.bytes);  // the whole range is ours to write
    plat::FreePixels(p, c.bytes);
  }
}

TEST(PixelMemory, BuffersNeverOverlapAndFreedRangesJoinAndAreUsedAgain) {
  plat::PixelBlocks blocks;
  const size_t sizes[] = {480000, 65536, 700000, 123456, 900000, 65600};
  std::vector<std::pair<unsigned char*, size_t>> held;
  for (size_t n : sizes) {
    auto* p = static_cast<unsigned char*>(blocks.Take(n));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(blocks.Owns(p));
    std::memset(p, static_cast<int>(held.size() + 1), n);
    held.emplace_back(p, n);
  }
  for (size_t i = 0; i < held.size(); ++i) {
    for (size_t k = 0; k < held[i].second; k += 4093) {
      ASSERT_EQ(held[i].first[k], i + 1) << "buffer " << i << " was overwritten at " << k;
    }
  }
  const size_t reserved = blocks.Reserved();
  EXPECT_EQ(reserved % (size_t{2} << 20), 0u);
  // Two halves of one block, freed, make one range that a buffer of the whole block fits in,
  // with nothing new reserved.
  plat::PixelBlocks fresh;
  const size_t half = size_t{1} << 20;
  auto* a = static_cast<unsigned char*>(fresh.Take(half));
  auto* b = static_cast<unsigned char*>(fresh.Take(half));
  ASSERT_EQ(b, a + half);
  EXPECT_EQ(fresh.Reserved(), 2 * half);
  EXPECT_TRUE(fresh.Give(b, half));
  EXPECT_TRUE(fresh.Give(a, half));
  EXPECT_EQ(fresh.Take(2 * half), a);
  EXPECT_EQ(fresh.Reserved(), 2 * half);
  int heap = 0;
  EXPECT_FALSE(blocks.Give(&heap, sizeof heap)) << "memory not from the blocks is refused";

  // Made and dropped again and again, a surface keeps using the same memory.
  for (size_t i = 2; i < held.size(); ++i) blocks.Give(held[i].first, held[i].second);
  void* seen = nullptr;
  for (int round = 0; round < 50; ++round) {
    void* p = blocks.Take(302 * 402 * 4);
    if (round == 0) seen = p;
    ASSERT_EQ(p, seen) << "round " << round;
    blocks.Give(p, 302 * 402 * 4);
  }
  EXPECT_EQ(blocks.Reserved(), reserved);
}

TEST(PixelMemory, SurfacesBehaveAsBeforeWhateverMemoryTheyHave) {
  plat::Surface a;
  a.SetSize(302, 402);
  EXPECT_EQ(plat::InPixelBlocks(a.pixels.data()), plat::PixelBlocksInUse());
  for (plat::Color c : a.pixels) ASSERT_EQ(c, 0u);  // a new surface is black
  a.Fill(plat::Rgb(1, 2, 3));
  plat::Surface b = a;  // copies own their pixels
  b.Put(5, 5, 7);
  EXPECT_EQ(a.Get(5, 5), plat::Rgb(1, 2, 3));
  EXPECT_EQ(b.Get(5, 5), 7u);
  plat::Surface small;
  small.SetSize(10, 10);  // small: the heap
  EXPECT_FALSE(plat::InPixelBlocks(small.pixels.data()));
  a.SetSize(10, 10);
  EXPECT_EQ(a.pixels.size(), 100u);
  for (plat::Color c : a.pixels) ASSERT_EQ(c, 0u);
}

}  // namespace
