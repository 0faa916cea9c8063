#include "platform/raster/row_hash.h"

#include "platform/core/processor.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

namespace plat {

#if defined(SOSHOJIN_AVX2)
uint64_t RowHashAvx2(const void* bytes, size_t size);  // row_hash_avx2.cpp
#endif

uint64_t RowHash(const void* bytes, size_t size) {
  // The same hash either way: XXH3's value does not depend on the vectors that compute it.
#if defined(SOSHOJIN_AVX2)
  if (HasAvx2()) return RowHashAvx2(bytes, size);
#endif
  return XXH3_64bits(bytes, size);
}

}  // namespace plat
