// The window's picture conversion at scales 1 to 3: a frame whose every row changed (stage
// play) and a frame equal to the one before (most title frames: a hash of each row, no writing).
#include <benchmark/benchmark.h>

#include <vector>

#include "frame_timing.h"
#include "platform/window/window_convert.h"

namespace {

plat::Surface Frame(uint32_t seed) {
  plat::Surface s;
  s.SetSize(302, 402);
  for (size_t i = 0; i < s.pixels.size(); ++i)
    s.pixels[i] = static_cast<plat::Color>((i + seed) * 2654435761u) & 0xFFFFFF;
  return s;
}

// Alternates two different frames, so that every row is converted every time. With cold set,
// the caches are emptied before each frame (outside the timing), as the game finds them in
// the window after its sleep.
void BM_ConvertChangedFrame(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  const bool cold = state.range(1) != 0;
  const plat::Surface frames[2] = {Frame(1), Frame(2)};
  std::vector<uint32_t> window(static_cast<size_t>(300 * scale) * 400 * scale);
  const plat::Channels32 xrgb{16, 8, 0, 0};
  plat::ShownRows shown;
  int i = 0;
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      benchsupport::EvictCaches();
      state.ResumeTiming();
    }
    auto runs = plat::ConvertPicture(frames[i ^= 1], {window.data(), 300 * scale}, scale, xrgb, false, shown);
    benchmark::DoNotOptimize(runs);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ConvertChangedFrame)
    ->ArgNames({"scale", "cold"})
    ->ArgsProduct({{1, 2, 3}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

void BM_ConvertRepeatedFrame(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  const plat::Surface frame = Frame(1);
  std::vector<uint32_t> window(static_cast<size_t>(300 * scale) * 400 * scale);
  const plat::Channels32 xrgb{16, 8, 0, 0};
  plat::ShownRows shown;
  plat::ConvertPicture(frame, {window.data(), 300 * scale}, scale, xrgb, true, shown);
  for (auto _ : state) {
    auto runs = plat::ConvertPicture(frame, {window.data(), 300 * scale}, scale, xrgb, false, shown);
    benchmark::DoNotOptimize(runs);
  }
}
BENCHMARK(BM_ConvertRepeatedFrame)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
