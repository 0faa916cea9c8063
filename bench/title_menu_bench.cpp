// One title-menu frame's drawing: the striped backdrop with the embossed logo, the highlight
// and the three items, and the line under them; the frame a player sees most while idle.
// Reports the median and the 99th percentile of the frame time, wall clock and CPU.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "frontend/title.h"
#include "frontend/title_menu.h"
#include "shell/game_state.h"
#include "shell/text.h"
#include "shell/texts.h"

namespace {

// This thread's CPU time: on a shared machine the wall time also holds the time other
// processes took the core, so both are reported.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void ReportPercentiles(benchmark::State& state, std::vector<double>& samples, const char* suffix) {
  if (samples.empty()) return;
  std::sort(samples.begin(), samples.end());
  auto at = [&](double q) { return samples[std::min(samples.size() - 1, static_cast<size_t>(q * samples.size()))]; };
  state.counters[std::string("median") + suffix] = at(0.5) * 1e6;
  state.counters[std::string("p99") + suffix] = at(0.99) * 1e6;
}

void BM_TitleMenuFrameDrawing(benchmark::State& state) {
  auto g = std::make_unique<GameState>();
  g->PicBack.SetSize(302, 402);
  const MenuState menu;
  std::vector<double> samples, cpuSamples;
  samples.reserve(1 << 16);
  cpuSamples.reserve(1 << 16);
  for (auto _ : state) {
    const double cpu0 = ThreadSeconds();
    const auto start = std::chrono::steady_clock::now();
    DrawTitle(*g);
    DrawMenuPage(*g, menu, 0);
    DrawText(*g, Text(TextId::MenuPressSpace), 80, 330, 12, 8);
    benchmark::ClobberMemory();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    const double cpu = ThreadSeconds() - cpu0;
    if (samples.size() < samples.capacity()) {
      samples.push_back(seconds);
      cpuSamples.push_back(cpu);
    }
  }
  ReportPercentiles(state, samples, "_us");
  ReportPercentiles(state, cpuSamples, "_cpu_us");
}
BENCHMARK(BM_TitleMenuFrameDrawing)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
