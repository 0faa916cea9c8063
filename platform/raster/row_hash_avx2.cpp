// The row hash compiled for AVX2, called only where the processor has it. Nothing but the
// hash is in this file: code from any other header would be built for AVX2 too and could be
// shared with callers on processors without it.
#if defined(__x86_64__) && !defined(__AVX2__)
#pragma GCC target("avx2")
#include <immintrin.h>
#define XXH_INLINE_ALL
#define XXH_VECTOR XXH_AVX2
#include <xxhash.h>

namespace plat {

uint64_t RowHashAvx2(const void* bytes, size_t size) { return XXH3_64bits(bytes, size); }

}  // namespace plat
#endif
