// One title-menu frame's drawing: the striped backdrop with the embossed logo, the highlight
// and the three items, and the line under them; the frame a player sees most while idle.
// Reports the median and the 99th percentile of the frame time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "frontend/title.h"
#include "frontend/title_menu.h"
#include "shell/game_state.h"
#include "shell/text.h"
#include "shell/texts.h"

namespace {

void BM_TitleMenuFrameDrawing(benchmark::State& state) {
  auto g = std::make_unique<GameState>();
  g->PicBack.SetSize(302, 402);
  const MenuState menu;
  std::vector<double> samples;
  samples.reserve(1 << 16);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    DrawTitle(*g);
    DrawMenuPage(*g, menu, 0);
    DrawText(*g, Text(TextId::MenuPressSpace), 80, 330, 12, 8);
    benchmark::ClobberMemory();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    if (samples.size() < samples.capacity()) samples.push_back(seconds);
  }
  std::sort(samples.begin(), samples.end());
  auto at = [&](double q) { return samples[std::min(samples.size() - 1, static_cast<size_t>(q * samples.size()))]; };
  state.counters["median_us"] = at(0.5) * 1e6;
  state.counters["p99_us"] = at(0.99) * 1e6;
}
BENCHMARK(BM_TitleMenuFrameDrawing)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
