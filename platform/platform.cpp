// What the window and the headless runner share: start and end, frame counting with its
// after-frame work (scripted keys, pictures, the frame hook, the close request), the key
// latch, the last presented picture and the frame-time log.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "platform/backend.h"
#include "platform/core/close_signals.h"
#include "platform/media.h"
#include "platform/text/text_fonts.h"

namespace plat {

namespace {

using Clock = std::chrono::steady_clock;

struct Core {
  Config config;
  std::unique_ptr<Backend> backend;
  KeyLatch latch;
  std::function<void()> closeHandler;
  std::function<void(long long)> frameHook;
  bool closeRequested = false;
  long long frames = 0;
  Surface lastFrame;  // the last presented 300 x 400 picture, kept only for --shot
  std::FILE* frameTimes = nullptr;
  Clock::time_point started;
};

Core& TheCore() {
  static Core core;
  return core;
}

uint32_t ClockSeed() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto ns = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
  return static_cast<uint32_t>(ns ^ (ns >> 32));
}

void CountFrame() {
  Core& c = TheCore();
  ++c.frames;
  if (c.backend) c.backend->AfterFrame(c.frames);
  for (const auto& [frame, file] : c.config.shots) {
    if (frame != c.frames) continue;
    std::string error;
    if (!WritePng(c.lastFrame, kScreenWidth, kScreenHeight, file, &error)) std::cerr << "soshojin: " << error << "\n";
  }
  if (c.frameHook) c.frameHook(c.frames);
  if (c.config.closeAfterFrames > 0 && c.frames == c.config.closeAfterFrames) c.closeRequested = true;
}

}  // namespace

bool Init(const Config& config, std::string* error) {
  // Before anything else, so that a signal during the start-up still ends the game cleanly.
  CatchCloseSignals();
  Shutdown();
  Core& c = TheCore();
  c.config = config;
  c.frames = 0;
  c.closeRequested = false;
  c.latch = KeyLatch();
  c.lastFrame.SetSize(kScreenWidth, kScreenHeight);
  c.started = Clock::now();
  ChooseFolders(config);
  SeedRandom(config.seedGiven ? config.seed : ClockSeed());

  // The text face first: without it no screen can be drawn.
  if (!OpenTextFonts(error)) return false;
  if (!config.frameTimesFile.empty()) {
    c.frameTimes = std::fopen(config.frameTimesFile.c_str(), "w");
    if (!c.frameTimes) {
      *error = "cannot write the frame-times file '" + config.frameTimesFile + "': " + std::strerror(errno);
      return false;
    }
    std::setvbuf(c.frameTimes, nullptr, _IOLBF, 0);  // readable while the game runs
  }
  c.backend = config.headless ? OpenHeadlessBackend(config, c.latch, error) : OpenWindowBackend(config, c.latch, error);
  if (!c.backend) {
    Shutdown();
    return false;
  }
  c.backend->Show(c.lastFrame);
  media::Open(config);
  return true;
}

void Shutdown() {
  Core& c = TheCore();
  if (c.backend) {
    media::Close();
    c.backend.reset();
  }
  if (c.frameTimes) {
    std::fclose(c.frameTimes);
    c.frameTimes = nullptr;
  }
}

void SetCaption(const std::string& utf8) {
  if (TheCore().backend) TheCore().backend->SetCaption(utf8);
}

bool KeyPressed(int vk) { return TheCore().latch.Poll(vk); }

uint32_t ClockMs() {
  Core& c = TheCore();
  if (c.backend) return c.backend->ClockMs();
  return static_cast<uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count());
}

void SleepMs(uint32_t ms) {
  if (TheCore().backend) TheCore().backend->SleepMs(ms);
}

void SleepUntil(uint32_t since, uint32_t ms) {
  if (TheCore().backend) TheCore().backend->SleepUntil(since, ms);
}

void PumpMessages() {
  Core& c = TheCore();
  c.latch.BeginEventPoll();
  if (c.backend) c.backend->Pump();
  if (CloseSignalPending()) c.closeRequested = true;
  if (!c.closeRequested) return;
  c.closeRequested = false;
  if (c.closeHandler) c.closeHandler();  // expected to end the program; it may throw through here
}

void SetCloseHandler(std::function<void()> handler) { TheCore().closeHandler = std::move(handler); }

void RequestClose() { TheCore().closeRequested = true; }

bool CloseRequestPending() { return TheCore().closeRequested || CloseSignalPending(); }

bool DisplayLost() { return TheCore().backend && TheCore().backend->DisplayLost(); }

bool PlayerAway() { return TheCore().backend && TheCore().backend->Away(); }

void Present(const Surface& back) {
  Core& c = TheCore();
  // The window converts straight from the back buffer; a copy is made only for the pictures
  // of --shot (which may fall on a later key-wait frame) and for a back buffer too small.
  const int w = std::min(kScreenWidth, back.width), h = std::min(kScreenHeight, back.height);
  const bool whole = w == kScreenWidth && h == kScreenHeight;
  if (!whole || !c.config.shots.empty()) {
    if (!whole) c.lastFrame.Fill(0);
    for (int y = 0; y < h; ++y) {
      std::memcpy(&c.lastFrame.pixels[static_cast<size_t>(y) * kScreenWidth],
                  &back.pixels[static_cast<size_t>(y) * back.width], w * sizeof(Color));
    }
  }
  if (c.backend) c.backend->Show(whole ? back : c.lastFrame);
  if (c.frameTimes) {
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - c.started).count();
    std::fprintf(c.frameTimes, "%.3f\n", ms);
  }
  CountFrame();
}

void KeyWaitPoll() {
  Core& c = TheCore();
  if (c.closeRequested) PumpMessages();  // a pending request ends the run before another frame
  if (c.backend) c.backend->KeyWaitPause();
  CountFrame();
  PumpMessages();
}

long long FrameCount() { return TheCore().frames; }

void SetFrameHook(std::function<void(long long frame)> hook) { TheCore().frameHook = std::move(hook); }

}  // namespace plat
