#include "platform/raster/row_hash.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

namespace plat {

#if defined(__x86_64__) && !defined(__AVX2__)
uint64_t RowHashAvx2(const void* bytes, size_t size);  // platform/row_hash_avx2.cpp

uint64_t RowHash(const void* bytes, size_t size) {
  // The same hash either way: XXH3's value does not depend on the vectors that compute it.
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return avx2 ? RowHashAvx2(bytes, size) : XXH3_64bits(bytes, size);
}
#else
uint64_t RowHash(const void* bytes, size_t size) { return XXH3_64bits(bytes, size); }
#endif

}  // namespace plat
