// What the frame benchmarks share: every timed frame's wall time and this thread's CPU time
// (on a shared machine the wall time also holds the time other processes took the core), the
// median and 99th percentile of both as counters, and sheets of made-up pixels.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "shell/game_state.h"
#include "shell/sheet_layout.h"

namespace benchsupport {

// Reads a buffer larger than the last-level cache: in the window the game sleeps between
// frames and finds its caches cold, which the cold-cache runs recreate before each frame.
inline void EvictCaches() {
  static const std::vector<char> big(64 << 20, 1);
  int sum = 0;
  for (size_t i = 0; i < big.size(); i += 64) sum += big[i];
  benchmark::DoNotOptimize(sum);
}

inline double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

struct FrameSamples {
  std::vector<double> wall, cpu;
  FrameSamples() {
    wall.reserve(1 << 16);
    cpu.reserve(1 << 16);
  }
};

inline void Percentiles(benchmark::State& state, std::vector<double>& samples, const std::string& suffix) {
  if (samples.empty()) return;
  std::sort(samples.begin(), samples.end());
  auto at = [&](double q) { return samples[std::min(samples.size() - 1, static_cast<size_t>(q * samples.size()))]; };
  state.counters["median" + suffix] = at(0.5) * 1e6;
  state.counters["p99" + suffix] = at(0.99) * 1e6;
}

inline void ReportPercentiles(benchmark::State& state, FrameSamples& samples) {
  Percentiles(state, samples.wall, "_us");
  Percentiles(state, samples.cpu, "_cpu_us");
}

// Times one call as the iteration's manual time and keeps its sample.
template <typename Call>
void TimeOne(benchmark::State& state, FrameSamples& samples, Call call) {
  const double cpu0 = ThreadSeconds();
  const auto start = std::chrono::steady_clock::now();
  call();
  benchmark::ClobberMemory();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double cpu = ThreadSeconds() - cpu0;
  state.SetIterationTime(seconds);
  if (samples.wall.size() < samples.wall.capacity()) {
    samples.wall.push_back(seconds);
    samples.cpu.push_back(cpu);
  }
}

// Every picture surface at its size, filled with made-up pixels, and the back buffer.
inline void MadeUpPictures(GameState& g) {
  auto sheet = [](plat::Surface& s, sheet::SurfaceSize size, uint32_t seed) {
    s.SetSize(size.w, size.h);
    for (size_t i = 0; i < s.pixels.size(); ++i)
      s.pixels[i] = static_cast<plat::Color>((i + seed) * 2654435761u) & 0xFFFFFF;
  };
  sheet(g.PicChara, sheet::kCharaSurface, 1);
  sheet(g.PicBG, sheet::kFieldSurface, 2);
  sheet(g.PicHatch, sheet::kFieldSurface, 3);
  sheet(g.PicGate, sheet::kGateSurface, 4);
  sheet(g.PicChips, sheet::kChipsSurface, 5);
  sheet(g.PicCrash, sheet::kCrashSurface, 6);
  sheet(g.PicDamage, sheet::kDamSurface, 7);
  g.PicBack.SetSize(sheet::kFieldSurface.w, sheet::kFieldSurface.h);
  g.PicBack.drawMode = plat::kDrawMask;
}

}  // namespace benchsupport
