// The cost of recording a game: one headless frame with a stage frame's key reads (the nine
// game keys, Escape and the window's focus) and its frame-step measurement, without and with
// the recorder listening. The difference is what recording costs per frame. The keys change
// every few frames, as the autopilot's do, so that lines are written.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/replay_recorder.h"
#include "platform/platform.h"
#include "shell/frame.h"
#include "shell/game_state.h"
#include "shell/input.h"

namespace {

constexpr int kKeys[] = {plat::VK_LEFT, plat::VK_RIGHT, plat::VK_UP, plat::VK_DOWN,  plat::VK_X,
                         plat::VK_V,    plat::VK_Z,     plat::VK_C,  plat::VK_SPACE, plat::VK_ESCAPE};

void Frames(benchmark::State& state, bool record) {
  plat::Config config;
  config.headless = true;
  config.mute = true;
  std::string error;
  if (!plat::Init(config, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto g = std::make_unique<GameState>();
  g->frameStep = 1;
  SetKeySource([](int vk) { return (plat::FrameCount() / 5 + vk) % 3 == 0; });
  ReplayRecorder recorder;
  if (record) recorder.Begin(*g, -1, false);
  for (auto _ : state) {
    for (int vk : kKeys) benchmark::DoNotOptimize(KeyPressed(vk));
    benchmark::DoNotOptimize(PlayerAway());
    MeasureFrameRate(*g);
    plat::KeyWaitPoll();  // counts the frame
  }
  if (record) {
    const Replay replay = recorder.Finish(*g, false);
    state.counters["lines_per_frame"] = static_cast<double>(replay.lines.size()) / static_cast<double>(replay.frames);
  }
  SetKeySource(nullptr);
  plat::Shutdown();
}

void BM_HeadlessFrameKeyReads(benchmark::State& state) { Frames(state, false); }
void BM_HeadlessFrameKeyReadsRecorded(benchmark::State& state) { Frames(state, true); }

}  // namespace

BENCHMARK(BM_HeadlessFrameKeyReads);
BENCHMARK(BM_HeadlessFrameKeyReadsRecorded);
