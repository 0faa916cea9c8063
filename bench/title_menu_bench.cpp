// One title-menu frame's drawing: the striped backdrop with the embossed logo, the highlight
// and the three items, and the line under them; the frame a player sees most while idle.
// Reports the median and the 99th percentile of the frame time, wall clock and CPU.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "frame_timing.h"
#include "frontend/title.h"
#include "frontend/title_menu.h"
#include "shell/game_state.h"
#include "shell/text.h"
#include "shell/texts.h"

namespace {

void BM_TitleMenuFrameDrawing(benchmark::State& state) {
  auto g = std::make_unique<GameState>();
  g->PicBack.SetSize(sheet::kFieldSurface.w, sheet::kFieldSurface.h);
  const MenuState menu;
  benchsupport::FrameSamples samples;
  for (auto _ : state) {
    benchsupport::TimeOne(state, samples, [&] {
      DrawTitle(*g);
      DrawMenuPage(*g, menu, 0);
      DrawText(*g, Text(TextId::MenuPressSpace), 80, 330, 12, 8);
    });
  }
  benchsupport::ReportPercentiles(state, samples);
}
BENCHMARK(BM_TitleMenuFrameDrawing)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
