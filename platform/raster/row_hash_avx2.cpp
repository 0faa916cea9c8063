// The row hash compiled for AVX2, called only where the processor has it
// (platform/core/processor.h). Nothing but the hash is in this file: code from any other
// header would be built for AVX2 too and could be shared with callers on processors without it.
#include <cstddef>
#include <cstdint>
#define XXH_INLINE_ALL
#define XXH_VECTOR XXH_AVX2
#include <xxhash.h>

namespace plat {

uint64_t RowHashAvx2(const void* bytes, size_t size) { return XXH3_64bits(bytes, size); }

}  // namespace plat
