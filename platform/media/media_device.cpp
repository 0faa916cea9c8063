// The audio device and the headless mix: where the mixer's output goes.
#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/audio/wav_data.h"
#include "platform/media.h"
#include "platform/media/media_hooks.h"
#include "platform/media/media_session.h"

namespace media {

namespace {

constexpr int kHeadlessRate = 44100;
#if SOSHOJIN_FLUIDSYNTH
constexpr int kAllowedChanges = SDL_AUDIO_ALLOW_FREQUENCY_CHANGE;
#else
// The songs were rendered at 44100 Hz: SDL converts to the device's rate instead.
constexpr int kAllowedChanges = 0;
#endif

struct Device {
  SDL_AudioDeviceID id = 0;
  bool audioSubsystem = false;
  bool headless = false;
  uint64_t headlessMs = 0;
  uint64_t headlessFrames = 0;
  std::vector<int16_t> buffer;
  WavWriter audioOut;
} device;

// The device is paused while nothing sounds, and runs again with the next change.
std::atomic<bool> devicePaused{false};

// The player's volumes, for the mixer of every session.
std::atomic<int> musicVolume{100}, effectsVolume{100};
void ApplyVolumes() {
  Session& s = CurrentSession();
  if (s.mixer) s.mixer->SetGains(static_cast<float>(musicVolume) / 100.0f, static_cast<float>(effectsVolume) / 100.0f);
}

void Callback(void* user, Uint8* stream, int len) {
  auto* mixer = static_cast<Mixer*>(user);
  mixer->Render(reinterpret_cast<int16_t*>(stream), len / 4);
  if (!mixer->Idle()) return;
  // Marked first, then checked again: a change queued in between either sees the mark and
  // resumes the device (SDL waits for this callback to return) or is seen here.
  devicePaused.store(true);
  if (mixer->Idle()) SDL_PauseAudioDevice(device.id, 1);  // SDL allows this from its own audio thread
  else devicePaused.store(false);
}

// While the window is out of sight the device rests whatever is queued (the cache's thread
// may queue a change then).
std::mutex suspendMutex;
bool suspended = false;

void Wake() {
  if (!devicePaused.load()) return;
  std::lock_guard<std::mutex> lock(suspendMutex);
  if (!suspended && devicePaused.exchange(false) && device.id != 0) SDL_PauseAudioDevice(device.id, 0);
}

// The sound libraries below SDL (ALSA above all) print their own complaints while SDL looks
// for a device; the one warning line of ours says what matters, so theirs are held back.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(2);
    int null = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) dup2(null, 2);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, 2);
      close(saved_);
    }
  }

 private:
  int saved_ = -1;
};

std::string DataFolder(const plat::Config& config) { return config.dataDir.empty() ? plat::DataDir() : config.dataDir; }

}  // namespace

void Open(const plat::Config& config) {
  Close();
  Session& s = CurrentSession();
  OpenCommandLog(config.mciLogFile);
  device.headless = config.headless;
  int rate = kHeadlessRate;
  bool wantMusic = false;

  if (config.headless) {
    // The mix is rendered only when it is written; positions advance either way.
    std::string error;
    if (!config.audioOutFile.empty()) {
      if (device.audioOut.Open(config.audioOutFile, rate, &error)) wantMusic = true;
      else Warn(error + "; the mix is not written");
    }
  } else if (!config.mute) {
    int initResult;
    {
      QuietStderr quiet;
      initResult = SDL_InitSubSystem(SDL_INIT_AUDIO);
    }
    if (initResult != 0) {
      Warn(std::string("no audio device (") + SDL_GetError() + "); the game runs without sound");
    } else {
      device.audioSubsystem = true;
      SDL_AudioSpec want{}, have{};
      want.freq = 44100;
      want.format = AUDIO_S16SYS;
      want.channels = 2;
      want.samples = 512;
      want.callback = Callback;
      s.mixer.reset();  // the callback's mixer is set below, before the device starts
      auto mixer = std::make_unique<Mixer>(want.freq);
      want.userdata = mixer.get();
      {
        QuietStderr quiet;
        device.id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, kAllowedChanges);
      }
      if (device.id == 0) {
        Warn(std::string("no audio device (") + SDL_GetError() + "); the game runs without sound");
      } else if (have.freq != want.freq) {
        // The device chose its own rate: a mixer at that rate replaces the first one.
        SDL_CloseAudioDevice(device.id);
        rate = have.freq;
        mixer = std::make_unique<Mixer>(rate);
        want.freq = rate;
        want.userdata = mixer.get();
        device.id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device.id == 0) Warn(std::string("no audio device (") + SDL_GetError() + "); the game runs without sound");
      }
      if (device.id != 0) {
        s.mixer = std::move(mixer);
        wantMusic = true;
      }
    }
  }
  if (!s.mixer) {
    s.mixer = std::make_unique<Mixer>(rate);
    // A window without a device: nothing pulls the mix, so nothing is queued for it.
    s.mixer->SetUnrendered(!config.headless);
  }
  if (wantMusic && SOSHOJIN_FLUIDSYNTH) {
    std::string error;
    if (!LoadAnySoundfont(*s.mixer, &error)) Warn(error + "; the music is off, the effects play");
  }
  ApplyVolumes();
  s.interpreter = std::make_unique<Interpreter>(*s.mixer, DataFolder(config), Warn);
  if (device.id != 0) {
    devicePaused = false;
    suspended = false;
    s.mixer->SetWakeHandler(Wake);
#if !SOSHOJIN_FLUIDSYNTH
    // No synthesiser: the songs play from their renderings made at build time.
    s.songStore = std::make_unique<SongStore>(*s.mixer, DataFolder(config) + "/music", Warn);
    SongStore* store = s.songStore.get();
    s.interpreter->SetSongOpened([store](std::vector<uint8_t> bytes, std::shared_ptr<const Song> song) {
      store->SongOpened(bytes, std::move(song));
    });
#else
    // Headless runs and the review renderer always synthesise: their output stays as it was.
    if (s.mixer->HasSynth()) {
      // Without a folder (neither XDG_CACHE_HOME nor HOME set) the renderings stay in memory.
      s.mixer->SetReproducibleSongStarts(true);
      s.musicCache = std::make_unique<MusicCache>(*s.mixer, MusicCacheFolder(), Warn);
      MusicCache* cache = s.musicCache.get();
      s.interpreter->SetSongOpened([cache](std::vector<uint8_t> bytes, std::shared_ptr<const Song> song) {
        cache->SongOpened(std::move(bytes), std::move(song));
      });
    }
#endif
    SDL_PauseAudioDevice(device.id, 0);
  }
}

void Close() {
  Session& s = CurrentSession();
#if SOSHOJIN_FLUIDSYNTH
  s.musicCache.reset();  // its thread hands PCM to the mixer and wakes the device
#else
  s.songStore.reset();
#endif
  if (s.interpreter) s.interpreter->SetSongOpened(nullptr);
  if (device.id != 0) {
    SDL_CloseAudioDevice(device.id);  // the callback has returned for good after this
    device.id = 0;
  }
  if (device.audioSubsystem) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device.audioSubsystem = false;
  }
  if (device.audioOut.IsOpen() && !device.audioOut.Close()) Warn("the mix file could not be written whole");
  s.interpreter.reset();
  s.mixer.reset();
  OpenCommandLog("");
  device.headless = false;
  device.headlessMs = 0;
  device.headlessFrames = 0;
}

void SetVolumes(int musicPercent, int effectsPercent) {
  musicVolume = std::clamp(musicPercent, 0, 100);
  effectsVolume = std::clamp(effectsPercent, 0, 100);
  ApplyVolumes();
}

void Suspend(bool resting) {
  std::lock_guard<std::mutex> lock(suspendMutex);
  suspended = resting;
  if (!resting) devicePaused = false;  // it pauses again by itself while nothing sounds
  if (device.id != 0) SDL_PauseAudioDevice(device.id, resting ? 1 : 0);
}

bool AudioDeviceOpen() { return device.id != 0; }

void AdvanceHeadless(uint32_t ms) {
  Session& s = CurrentSession();
  if (!device.headless || !s.mixer) return;
  device.headlessMs += ms;
  // Whole frames, with the remainder carried: the mix keeps exact step with the clock.
  uint64_t target = device.headlessMs * static_cast<uint64_t>(s.mixer->Rate()) / 1000;
  while (device.headlessFrames < target) {
    int n = static_cast<int>(std::min<uint64_t>(target - device.headlessFrames, 4096));
    device.buffer.resize(static_cast<size_t>(n) * 2);
    s.mixer->Render(device.buffer.data(), n);
    device.audioOut.Write(device.buffer.data(), static_cast<size_t>(n));
    device.headlessFrames += static_cast<uint64_t>(n);
  }
}

}  // namespace media
