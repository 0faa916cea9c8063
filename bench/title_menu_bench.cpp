// One title-menu frame's drawing: the striped backdrop with the embossed logo, the highlight
// and the three items, and the line under them; the frame a player sees most while idle.
// Reports the median and the 99th percentile of the frame time, wall clock and CPU. In the
// window the game sleeps between frames and finds its caches cold: the cold-cache runs read
// a buffer larger than the last-level cache before every frame, outside the timing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "frame_timing.h"
#include "frontend/title.h"
#include "frontend/title_menu.h"
#include "platform/surface.h"
#include "shell/game_state.h"
#include "shell/text.h"
#include "shell/texts.h"

namespace {

void BM_TitleMenuFrameDrawing(benchmark::State& state) {
  const bool cold = state.range(0) != 0;
  auto g = std::make_unique<GameState>();
  g->PicBack.SetSize(sheet::kFieldSurface.w, sheet::kFieldSurface.h);
  const MenuState menu;
  benchsupport::FrameSamples samples;
  for (auto _ : state) {
    if (cold) benchsupport::EvictCaches();
    benchsupport::TimeOne(state, samples, [&] {
      DrawTitle(*g);
      DrawMenuPage(*g, menu, 0);
      DrawText(*g, Text(TextId::MenuPressSpace), 80, 330, 12, 8);
    });
  }
  benchsupport::ReportPercentiles(state, samples);
}
BENCHMARK(BM_TitleMenuFrameDrawing)
    ->ArgName("cold")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);

// The title's striped backdrop alone: 400 full-width level lines in copy mode.
void BM_TitleStripes(benchmark::State& state) {
  const bool cold = state.range(0) != 0;
  plat::Surface back;
  back.SetSize(sheet::kFieldSurface.w, sheet::kFieldSurface.h);
  benchsupport::FrameSamples samples;
  for (auto _ : state) {
    if (cold) benchsupport::EvictCaches();
    benchsupport::TimeOne(state, samples, [&] {
      for (int y = 1; y <= 399; y += 2) plat::Line(back, 0, y, 300, y, plat::Rgb(220, 220, 220));
      for (int y = 0; y <= 400; y += 2) plat::Line(back, 0, y, 300, y, plat::Rgb(200, 200, 200));
    });
  }
  benchsupport::ReportPercentiles(state, samples);
}
BENCHMARK(BM_TitleStripes)->ArgName("cold")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
