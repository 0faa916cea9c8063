// LoopMusic once a frame without an audio device (--mute, or none found): the position query
// and the seeks it sends go through the media layer's command strings every frame, on the
// title menu (no song open, a seek to 16 every frame) and in a stage (a song open).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "platform/media/mci_interpreter.h"
#include "platform/media/media_session.h"
#include "shell/game_state.h"
#include "shell/sound.h"

namespace {

std::filesystem::path BuildDir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path(".") : exe.parent_path().parent_path();
}

void LoopMusicFrames(benchmark::State& state, bool stageSong) {
  media::Session& s = media::CurrentSession();
  s.mixer = std::make_unique<media::Mixer>(44100);
  s.mixer->SetUnrendered(true);
  s.interpreter = std::make_unique<media::Interpreter>(*s.mixer, BuildDir().string(), nullptr);
  auto g = std::make_unique<GameState>();
  if (stageSong) {
    if (s.interpreter->Send("open midi/stage1.mid alias BGM") != media::kMciOk) {
      state.SkipWithError("the game's songs are not built");
      return;
    }
    s.interpreter->Send("set BGM time format song pointer");
    s.interpreter->Send("play BGM");
    g->scrollY = 120;
    g->bossTriggerY = 500;
    g->bgmLoop = {80, 272, 528};
  }
  for (auto _ : state) {
    LoopMusic(*g);
    benchmark::DoNotOptimize(g->musicPosText.data());
  }
  s.interpreter.reset();
  s.mixer.reset();
}

void BM_LoopMusicTitleMenuMuted(benchmark::State& state) { LoopMusicFrames(state, false); }
void BM_LoopMusicStageMuted(benchmark::State& state) { LoopMusicFrames(state, true); }

BENCHMARK(BM_LoopMusicTitleMenuMuted)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_LoopMusicStageMuted)->Unit(benchmark::kNanosecond);

}  // namespace
