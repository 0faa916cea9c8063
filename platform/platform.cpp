// What the window and the headless runner share: start and end, frame counting with its
// after-frame work (scripted keys, pictures, the frame hook, the close request), the key
// latch, the last presented picture and the frame-time log.
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "platform/backend.h"
#include "platform/core/close_signals.h"
#include "platform/media.h"
#include "platform/overlay/overlay.h"
#include "platform/overlay/screenshot.h"
#include "platform/text/text_fonts.h"
#include "platform/window/settings_file.h"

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
  Overlay overlay;
  Surface composed;                // the shown picture with the overlay over it
  const Surface* shown = nullptr;  // the game's picture the backend shows now
  bool overlayShown = false;       // the overlay is on the picture shown now
  std::array<bool, 256> overlayKeyDown{};
  bool swallowing = false;         // a panel closed: the game sees no key until every key is let go
  bool stagePlaying = false;       // a stage is being played
  const char* frameWords[3] = {};  // see NameFrames
  bool keyWaited = false;          // a screen waited for a key since the last present
  bool pauseAsked = false;         // a panel opened in a stage: the stage sees one Escape
  std::string settingsPath;        // the window's settings.ini; none headless
  PlayerSettings settings;         // as read at the start, or last written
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

uint32_t Now() { return TheCore().backend ? TheCore().backend->ClockMs() : 0; }

// The game's picture with the overlay drawn over a copy of it.
const Surface& Composed(const Surface& frame) {
  Core& c = TheCore();
  for (int y = 0; y < kScreenHeight; ++y) {
    std::memcpy(&c.composed.pixels[static_cast<size_t>(y) * kScreenWidth],
                &frame.pixels[static_cast<size_t>(y) * frame.width], kScreenWidth * sizeof(Color));
  }
  c.overlay.Draw(c.composed, Now());
  return c.composed;
}

// Shows the game's picture, with the overlay when it has something to show.
void ShowPicture(const Surface& frame) {
  Core& c = TheCore();
  c.shown = &frame;
  c.overlayShown = c.overlay.Visible(Now());
  if (c.backend) c.backend->Show(c.overlayShown ? Composed(frame) : frame);
}

// A key of the overlay went down since the last look (held, it counts once).
bool OverlayKeyWentDown(int vk) {
  Core& c = TheCore();
  const bool down = c.latch.Poll(vk);
  const bool went = down && !c.overlayKeyDown[static_cast<size_t>(vk)];
  c.overlayKeyDown[static_cast<size_t>(vk)] = down;
  return went;
}

void TakeScreenshot() {
  Core& c = TheCore();
  const Surface& picture = c.shown != nullptr ? *c.shown : c.lastFrame;
  std::string file, error;
  const OverlayTexts& t = c.overlay.Texts();
  if (SaveScreenshot(picture, &file, &error)) {
    c.overlay.Say(FillMark(t.saved, file.substr(file.rfind('/') + 1)), Now());
  } else {
    Warn("cannot save the screenshot: " + error);
    c.overlay.Say(FillMark(t.notSaved, error), Now());
  }
}

void RefreshBindings() {
  Core& c = TheCore();
  c.overlay.SetBindings(c.backend->BindingNames());
  c.overlay.SetConflicts(c.backend->BindingConflicts());
}

void Act(OverlayAction action) {
  Core& c = TheCore();
  std::string error;
  switch (action) {
    case OverlayAction::None: break;
    case OverlayAction::VolumeChanged: media::SetVolumes(c.overlay.MusicVolume(), c.overlay.EffectsVolume()); break;
    case OverlayAction::CaptureBinding: c.backend->CaptureBinding(c.overlay.KeysLine()); break;
    case OverlayAction::CancelCapture: c.backend->CancelCapture(); break;
    case OverlayAction::ResetBindings:
      c.backend->ResetBindings();
      RefreshBindings();
      break;
    case OverlayAction::BindingsDone:
      if (!c.backend->SaveBindings(&error)) {
        Warn("cannot keep the keys: " + error);
        c.overlay.Say(FillMark(c.overlay.Texts().notSaved, error), Now());
      }
      break;
  }
}

// The overlay's keys, once a counted frame: its panels, the volume and the screenshots.
void OverlayKeys() {
  Core& c = TheCore();
  const uint32_t now = Now();
  const bool wasOpen = c.overlay.Open();
  c.overlay.Tick(now);
  if (c.backend && c.backend->CaptureDone()) {
    c.overlay.CaptureFinished();
    RefreshBindings();
  }
  if (OverlayKeyWentDown(VK_F1)) Act(c.overlay.Press(OverlayKey::Help, now));
  if (OverlayKeyWentDown(VK_F4)) Act(c.overlay.Press(OverlayKey::Volume, now));
  if (OverlayKeyWentDown(VK_F3)) {
    if (c.backend && c.backend->Remappable()) {
      Act(c.overlay.Press(OverlayKey::Keys, now));
    } else {
      c.overlay.Say(c.overlay.Texts().keysWindowOnly, now);
    }
  }
  const bool shot = OverlayKeyWentDown(VK_F12);
  if (OverlayKeyWentDown(VK_SNAPSHOT) || shot) TakeScreenshot();
  if (wasOpen && c.overlay.Open()) {
    const std::pair<int, OverlayKey> keys[] = {{VK_UP, OverlayKey::Up},        {VK_DOWN, OverlayKey::Down},
                                               {VK_LEFT, OverlayKey::Left},    {VK_RIGHT, OverlayKey::Right},
                                               {VK_ESCAPE, OverlayKey::Close}, {VK_RETURN, OverlayKey::Choose}};
    for (const auto& [vk, key] : keys) {
      if (OverlayKeyWentDown(vk)) Act(c.overlay.Press(key, now));
    }
  }
  if (!wasOpen && c.overlay.Open()) {
    // The game's keys wait: a stage pauses as its Escape would pause it.
    for (int vk : {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_ESCAPE, VK_RETURN}) {
      c.overlayKeyDown[static_cast<size_t>(vk)] = c.latch.Poll(vk);
    }
    if (c.stagePlaying) c.pauseAsked = true;
  }
  if (wasOpen && !c.overlay.Open()) c.swallowing = true;
  if (c.swallowing && !c.overlay.Open() && !c.latch.AnyDown()) {
    c.latch.ForgetTaps();
    c.swallowing = false;
  }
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
  for (const auto& [frame, file] : c.config.windowShots) {
    if (frame != c.frames) continue;
    const Surface& picture = c.shown != nullptr ? *c.shown : c.lastFrame;
    std::string error;
    if (!WritePng(Composed(picture), kScreenWidth, kScreenHeight, file, &error)) {
      std::cerr << "soshojin: " << error << "\n";
    }
  }
  if (c.frameHook) c.frameHook(c.frames);
  if (c.config.closeAfterFrames > 0 && c.frames == c.config.closeAfterFrames) c.closeRequested = true;
  OverlayKeys();
}

}  // namespace

bool Init(const Config& config, std::string* error) {
  // Before anything else (main has done it already; a test starts here), so that a signal
  // during the start-up still ends the game cleanly.
  CatchCloseSignals();
  Shutdown();
  Core& c = TheCore();
  c.config = config;
  c.frames = 0;
  c.closeRequested = false;
  c.latch = KeyLatch();
  c.lastFrame.SetSize(kScreenWidth, kScreenHeight);
  c.composed.SetSize(kScreenWidth, kScreenHeight);
  c.shown = nullptr;
  c.overlayKeyDown.fill(false);
  c.swallowing = c.pauseAsked = c.stagePlaying = false;
  for (const char*& w : c.frameWords) w = nullptr;
  c.keyWaited = false;
  c.started = Clock::now();
#ifdef __EMSCRIPTEN__
  // The browser's file system starts with a umask of 0777: files would be made unreadable.
  umask(022);
#endif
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
  // The window keeps the player's settings between runs; a headless run is the same every time.
  Config opened = config;
  c.settings = PlayerSettings();
  if (!config.headless) {
    std::vector<std::string> warnings;
    c.settings = LoadSettings(SettingsFilePath(), &warnings);
    for (const std::string& w : warnings) Warn(w);
    if (opened.scale == 0) opened.scale = c.settings.scale;
  }
  c.overlay.SetVolumes(c.settings.music, c.settings.effects);
  c.backend = config.headless ? OpenHeadlessBackend(opened, c.latch, error) : OpenWindowBackend(opened, c.latch, error);
  if (!c.backend) {
    Shutdown();
    return false;
  }
  if (c.settings.fullscreen) c.backend->SetFullscreen(true);
  if (!config.headless) c.settingsPath = SettingsFilePath();
  ShowPicture(c.lastFrame);
  RefreshBindings();
  media::Open(config);
  media::SetVolumes(c.overlay.MusicVolume(), c.overlay.EffectsVolume());
  return true;
}

// The settings as they are now, written when they changed.
void KeepSettings() {
  Core& c = TheCore();
  if (c.settingsPath.empty() || !c.backend) return;
  PlayerSettings now;
  now.music = c.overlay.MusicVolume();
  now.effects = c.overlay.EffectsVolume();
  now.scale = c.backend->WindowScale();
  now.fullscreen = c.backend->Fullscreen();
  std::string error;
  if (!(now == c.settings) && !SaveSettings(c.settingsPath, now, &error)) Warn("cannot keep the settings: " + error);
  c.settings = now;
}

void Shutdown() {
  Core& c = TheCore();
  KeepSettings();
  c.settingsPath.clear();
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

bool KeyPressed(int vk) {
  Core& c = TheCore();
  if (vk == VK_ESCAPE && c.pauseAsked) {
    c.pauseAsked = false;
    return true;
  }
  // While a panel of the overlay is open, and until the keys that closed it are let go, the
  // game sees no key; the overlay reads them.
  if (c.overlay.Open() || c.swallowing) return false;
  return c.latch.Poll(vk);
}

void SetOverlayTexts(const OverlayTexts& texts) { TheCore().overlay.SetTexts(texts); }

void ShowOverlayNote(OverlayNote note, bool shown) { TheCore().overlay.SetNote(note, shown, Now()); }

void NameFrames(FrameWord word, const char* text) { TheCore().frameWords[static_cast<int>(word)] = text; }

void SetStagePlaying(bool playing) {
  Core& c = TheCore();
  c.stagePlaying = playing;
  if (!playing) c.pauseAsked = false;
}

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
  ShowPicture(whole ? back : c.lastFrame);
  if (c.frameTimes) {
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - c.started).count();
    std::fprintf(c.frameTimes, "%.3f", ms);
    for (const char* w : c.frameWords)
      if (w != nullptr) std::fprintf(c.frameTimes, " %s", w);
    std::fputs(c.keyWaited ? " key-wait\n" : "\n", c.frameTimes);
    c.keyWaited = false;
  }
  CountFrame();
}

void KeyWaitPoll() {
  Core& c = TheCore();
  c.keyWaited = true;
  if (c.closeRequested) PumpMessages();  // a pending request ends the run before another frame
  if (c.backend) c.backend->KeyWaitPause();
  CountFrame();
  // Nothing is presented while a screen waits for a key: the overlay is shown (or taken
  // away) over the picture already up.
  if (c.shown != nullptr && (c.overlayShown || c.overlay.Visible(Now()))) ShowPicture(*c.shown);
  PumpMessages();
}

long long FrameCount() { return TheCore().frames; }

void SetFrameHook(std::function<void(long long frame)> hook) { TheCore().frameHook = std::move(hook); }

}  // namespace plat
