// The audio mix at 60 frames per second: how much of one core the audio callback takes with
// the stage music (FluidSynth, or its rendering once cached) and the effects playing. Each iteration renders one
// frame's worth of sound (1/60 s) in device-sized blocks; "cpu_percent" is the share of one core that takes.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <ctime>
#include <filesystem>
#include <memory>

#include "platform/audio/music_cache.h"
#include "platform/media/mci_interpreter.h"
#include "platform/media/media_session.h"

namespace {

constexpr int kRate = 44100;
constexpr int kDeviceBlock = 512;

std::filesystem::path BuildDir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path(".") : exe.parent_path().parent_path();
}

void MixFrames(benchmark::State& state, bool music, int effects, bool cached = false) {
  std::filesystem::path data = BuildDir();
  media::Mixer mixer(kRate);
  if (music) {
    std::string error;
    if (!media::LoadAnySoundfont(mixer, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  media::Interpreter interpreter(mixer, data.string(), nullptr);
  std::shared_ptr<const media::Song> song;
  std::vector<uint8_t> songBytes;
  interpreter.SetSongOpened([&](std::vector<uint8_t> bytes, std::shared_ptr<const media::Song> s) {
    songBytes = std::move(bytes);
    song = std::move(s);
  });
  const char* waves[8][2] = {{"wav/shot.wav", "wavShot"}, {"wav/eshot.wav", "wavEShot"},
                             {"wav/hit.wav", "wavHit"},   {"wav/laser.wav", "wavLaser"},
                             {"wav/calm.wav", "wavCalm"}, {"wav/Extend.wav", "wavExtend"},
                             {"wav/dam.wav", "wavDam"},   {"wav/gcrash.wav", "wavGCrash"}};
  for (int i = 0; i < effects; ++i) {
    if (interpreter.Send(std::string("open ") + waves[i][0] + " alias " + waves[i][1]) != media::kMciOk) {
      state.SkipWithError("the game's wave files are not built");
      return;
    }
  }
  if (music) {
    if (interpreter.Send("open midi/stage1.mid alias BGM") != media::kMciOk) {
      state.SkipWithError("the game's songs are not built");
      return;
    }
    interpreter.Send("set BGM time format song pointer");
    if (cached) {
      // Rendered here rather than read from the cache folder: the same PCM, no files left.
      auto pcm = std::make_shared<media::SongPcm>();
      pcm->rate = kRate;
      std::atomic<bool> cancel{false};
      std::string error;
      media::RenderSongPcm(
          mixer.SoundfontPath(), kRate, song,
          [&](const int16_t* f, int n) {
            pcm->samples.insert(pcm->samples.end(), f, f + 2 * n);
            return true;
          },
          cancel, &error);
      mixer.SetSongPcm(song, pcm);
    }
    interpreter.Send("play BGM");
  }
  std::vector<int16_t> buffer(kDeviceBlock * 2);
  int carry = 0;  // frames of the current device block already rendered
  long long frame = 0;
  timespec start, end;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
  for (auto _ : state) {
    // Every effect restarts every 6th frame, the stage loop's heaviest use.
    if (frame++ % 6 == 0)
      for (int i = 0; i < effects; ++i) interpreter.Send(std::string("play ") + waves[i][1] + " notify from 0");
    if (music && frame % 600 == 0) interpreter.Send("play BGM from 80");  // keep the song going
    int due = kRate / 60 + carry;
    while (due >= kDeviceBlock) {
      mixer.Render(buffer.data(), kDeviceBlock);
      due -= kDeviceBlock;
    }
    carry = due;
    benchmark::DoNotOptimize(buffer.data());
  }
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
  double cpu = (end.tv_sec - start.tv_sec) + (end.tv_nsec - start.tv_nsec) / 1e9;
  state.counters["cpu_percent"] = 100.0 * cpu / (static_cast<double>(state.iterations()) / 60.0);
}

void BM_MixMusicAndEffects(benchmark::State& state) { MixFrames(state, true, 8); }
void BM_MixMusicOnly(benchmark::State& state) { MixFrames(state, true, 0); }
void BM_MixEffectsOnly(benchmark::State& state) { MixFrames(state, false, 8); }
void BM_MixCachedMusicAndEffects(benchmark::State& state) { MixFrames(state, true, 8, true); }
void BM_MixCachedMusicOnly(benchmark::State& state) { MixFrames(state, true, 0, true); }

BENCHMARK(BM_MixMusicAndEffects)->MinTime(3.0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MixMusicOnly)->MinTime(3.0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MixEffectsOnly)->MinTime(2.0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MixCachedMusicAndEffects)->MinTime(3.0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MixCachedMusicOnly)->MinTime(3.0)->Unit(benchmark::kMicrosecond);

}  // namespace
