// The one-pass masked sprite copy at the sizes the stage draws: 10 x 10 bullets and shots,
// 60 x 60 explosions.
#include <benchmark/benchmark.h>

#include "platform/raster/raster_op.h"

namespace {

plat::Surface Sheet(int w, int h) {
  plat::Surface s;
  s.SetSize(w, h);
  for (size_t i = 0; i < s.pixels.size(); ++i) s.pixels[i] = static_cast<plat::Color>(i * 2654435761u) & 0xFFFFFF;
  return s;
}

void BM_MaskedBlt(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  plat::Surface back = Sheet(302, 402), sheet = Sheet(542, 362);
  int x = 0;
  for (auto _ : state) {
    x = (x + 7) % (300 - size);
    plat::MaskedBlt(back, x, 200, size, size, sheet, 60, 60, 120, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MaskedBlt)->Arg(10)->Arg(60);

}  // namespace
