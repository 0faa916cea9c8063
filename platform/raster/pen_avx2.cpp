// Pen runs of eight pixels or more (pen.cpp), 32 bytes a store: the full-width rows of a quiet
// screen take a third of the time of 16-byte stores while they are in the cache, and less from
// memory too. Compiled for AVX2 and called only where the processor has it
// (platform/core/processor.h); nothing here comes from a header with code.
#include <cstdint>
#include <cstring>

namespace plat {

namespace {

using Oct = uint32_t __attribute__((vector_size(32)));

template <bool kMask>
void FillWide(uint32_t* p, int n, uint32_t c) {
  const Oct v = {c, c, c, c, c, c, c, c};
  const auto put = [v](uint32_t* at) {
    Oct w = v;
    if constexpr (kMask) {
      std::memcpy(&w, at, sizeof w);
      w &= v;
    }
    std::memcpy(at, &w, sizeof w);
  };
  // The first and last eight pixels are written unaligned and the stores between them
  // aligned; a pixel written twice is the same as written once.
  uint32_t* const last = p + n - 8;
  put(p);
  for (uint32_t* q = p + (32 - (reinterpret_cast<uintptr_t>(p) & 31)) / sizeof(uint32_t); q < last; q += 8) put(q);
  put(last);
}

}  // namespace

void FillRunAvx2(uint32_t* p, int n, uint32_t c, bool mask) {
  if (mask) FillWide<true>(p, n, c);
  else FillWide<false>(p, n, c);
}

}  // namespace plat
