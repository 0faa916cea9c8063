// The rows of a masked copy (blit.cpp) in 32-byte vectors. Compiled for AVX2 and called only
// where the processor has it (platform/core/processor.h). Nothing here comes from a header
// with code: an inline function built for AVX2 could be shared with callers without it.
#include <cstdint>
#include <cstring>

namespace plat {

void MaskedRowsAvx2(uint32_t* d, const uint32_t* mask, const uint32_t* image, int n, int rows, int dstStride,
                    int sheetStride) {
  using Oct = uint32_t __attribute__((vector_size(32)));
  for (int j = 0; j < rows; ++j, d += dstStride, mask += sheetStride, image += sheetStride) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
      Oct a, m, g;
      std::memcpy(&a, d + i, sizeof a);
      std::memcpy(&m, mask + i, sizeof m);
      std::memcpy(&g, image + i, sizeof g);
      a = (a | m) & g;
      std::memcpy(d + i, &a, sizeof a);
    }
    for (; i < n; ++i) d[i] = (d[i] | mask[i]) & image[i];
  }
}

}  // namespace plat
