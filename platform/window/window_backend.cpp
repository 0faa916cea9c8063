// The SDL window: the 300 x 400 picture shown at a whole-number scale, centred on black when
// the window is larger (resized or fullscreen), keys fed into the latch, a 1 ms clock.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "platform/backend.h"
#include "platform/core/monotonic_clock.h"
#include "platform/media.h"
#include "platform/window/controls.h"
#include "platform/window/display_choice.h"
#include "platform/window/gamepad.h"
#include "platform/window/window_convert.h"
#include "platform/window/window_gpu.h"
#include "platform/window/window_keys.h"
#include "platform/window/window_layout.h"
#include "platform/window/x_window_watch.h"

namespace plat {

namespace {

// The frame of a window that has been shown. The window manager may add it a moment after
// the window appears: wait for it a little; with no word from the window system, a title
// bar's worth.
WindowFrame FrameOf(SDL_Window* window) {
  WindowFrame f;
  const Uint32 start = SDL_GetTicks();
  for (;;) {
    if (SDL_GetWindowBordersSize(window, &f.top, &f.left, &f.bottom, &f.right) != 0) return WindowFrame{40, 0, 0, 0};
    if (f.top + f.left + f.bottom + f.right > 0 || SDL_GetTicks() - start >= 250) return f;
    SDL_Delay(10);
    SDL_PumpEvents();
  }
}

// The window surface's pixel layout, if the conversion loops can write it: 32 bits, 8 per channel.
bool Channels32Of(const SDL_PixelFormat* f, Channels32* ch) {
  if (f->BytesPerPixel != 4) return false;
  if ((f->Rmask >> f->Rshift) != 0xFF || (f->Gmask >> f->Gshift) != 0xFF || (f->Bmask >> f->Bshift) != 0xFF)
    return false;
  *ch = Channels32{f->Rshift, f->Gshift, f->Bshift, f->Amask};  // alpha, if any, opaque
  return true;
}

class WindowBackend : public Backend {
 public:
  WindowBackend(KeyLatch& latch, Controls controls) : keys_(latch, std::move(controls)) {}
  ~WindowBackend() override {
    pads_.Close();
    if (windowLost_ || XWindowGone() || XDisplayLost()) {
      // SDL's teardown of a window that is no longer there waits for the window system's
      // answer (the window unmapped, or out of fullscreen), which never comes. The program
      // ends just after this, and the window system has let the window go already.
      static_cast<void>(gpu_.release());
      return;
    }
    gpu_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
  }

  bool Open(const Config& config, std::string* error) {
    if (!PrepareDisplay(error)) return false;
    // The picture goes to the window as it is: no GPU texture in between, which under a
    // software renderer would cost far more than the copy itself.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      *error = DisplayFailure(SDL_GetError());
      return false;
    }
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (std::getenv("SDL_VIDEODRIVER") == nullptr && (driver == "offscreen" || driver == "dummy")) {
      *error = "no display: no window system could be reached (use --headless to run without a window)";
      return false;
    }
    StartXErrorHandling();
    // Shown at scale 1 first: only a shown window has a frame to measure.
    window_ = SDL_CreateWindow("蒼翔陣", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth, kScreenHeight,
                               SDL_WINDOW_RESIZABLE);
    if (!window_) {
      *error = std::string("no display: cannot open the window: ") + SDL_GetError();
      return false;
    }
#ifdef __EMSCRIPTEN__
    // The canvas keeps the picture's own size; the page enlarges it to fit.
    (void)config.scale;
#else
    WatchXWindow(window_);
    SetIcon();
    requestedScale_ = config.scale;
    FitToDesktop(config.scale);
#endif
    SDL_SetWindowMinimumSize(window_, kScreenWidth, kScreenHeight);
    pads_.Open();
    return ChooseRenderer(config, error);
  }

  // The desktop icon's picture, drawn by the build into the pictures folder. Without it the
  // window keeps the window system's default icon.
  void SetIcon() {
    constexpr int kIconSize = 64;
    Surface icon;
    icon.SetSize(kIconSize, kIconSize);
    std::string error;
    if (!LoadBitmap(icon, DataDir() + "/bmp/icon.bmp", &error)) {
      std::fprintf(stderr, "soshojin: the window has no icon: %s\n", error.c_str());
      return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kIconSize, kIconSize, 32, SDL_PIXELFORMAT_XRGB8888);
    if (!surface) return;
    for (int y = 0; y < kIconSize; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                              static_cast<size_t>(y) * surface->pitch);
      for (int x = 0; x < kIconSize; ++x) {
        const Color c = icon.pixels[static_cast<size_t>(y) * kIconSize + x];
        row[x] = SDL_MapRGB(surface->format, RedOf(c), GreenOf(c), BlueOf(c));
      }
    }
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
  }

  void SetCaption(const std::string& utf8) override { SDL_SetWindowTitle(window_, utf8.c_str()); }
  uint32_t ClockMs() override { return clock_.Ms(); }
  void SleepMs(uint32_t ms) override { SDL_Delay(ms); }
  void SleepUntil(uint32_t since, uint32_t ms) override { clock_.SleepUntil(since, ms); }
  void KeyWaitPause() override { SDL_Delay(17); }
  void AfterFrame(long long) override {}

  void Pump() override {
    SDL_Event e;
    // Minimised or hidden, the game waits here: nothing is drawn and the sound rests.
    if (Hidden()) {
      media::Suspend(true);
      while (Hidden() && !CloseRequestPending()) {
        // SDL's wait sleeps on the window system unless a pad is plugged in, when it would
        // poll every millisecond: then a slower poll of our own.
        if (SDL_NumJoysticks() == 0 ? SDL_WaitEventTimeout(&e, 1000) : SDL_PollEvent(&e)) {
          Handle(e);
        } else if (SDL_NumJoysticks() > 0) {
          SDL_Delay(100);
        }
        NoticeWindowLoss();
      }
      media::Suspend(false);
    }
    while (SDL_PollEvent(&e)) Handle(e);
    NoticeWindowLoss();
  }

  bool DisplayLost() override { return XDisplayLost(); }

  bool Away() override { return !focused_ || Hidden(); }

  // The frame is the back buffer itself (it lives until shutdown): nothing is copied first.
  bool Fullscreen() override { return fullscreen_; }
  void SetFullscreen(bool on) override {
    if (on != fullscreen_) ToggleFullscreen();
  }
  int WindowScale() override {
    int w = 0, h = 0;
    if (!fullscreen_) SDL_GetWindowSize(window_, &w, &h);
    const int k = w / kScreenWidth;
    const bool resized = k >= 1 && w == k * kScreenWidth && h == k * kScreenHeight && k != shownScale_;
    return resized ? std::min(k, 8) : requestedScale_;
  }

  bool Remappable() override { return true; }
  void CaptureBinding(int gameKey) override { capture_ = gameKey; }
  void CancelCapture() override { capture_ = -1; }
  bool CaptureDone() override { return std::exchange(captured_, false); }
  void ResetBindings() override { keys_.Rebind(DefaultControls()); }
  std::vector<bool> BindingConflicts() override { return ConflictingGameKeys(keys_.Bound()); }
  bool SaveBindings(std::string* error) override { return SaveControls(ControlsFilePath(), keys_.Bound(), error); }

  std::vector<std::string> BindingNames() override {
    std::vector<std::string> names;
    for (int i = 0; i < kGameKeyCount; ++i) names.push_back(plat::BindingNames(keys_.Bound(), i));
    return names;
  }

  void Show(const Surface& frame) override {
    last_ = &frame;
    if (Hidden() || windowLost_) return;
    if (gpu_) {
      gpu_->Show(frame);
    } else {
      ShowOnSurface(frame, false);
    }
  }

 private:
  bool Hidden() const { return minimised_ || hidden_; }

  // The window destroyed by another program is a close request, as its close button is; a
  // lost display too (said already by the X part, and ending with a failure status).
  void NoticeWindowLoss() {
    if (windowLost_ || !(XWindowGone() || XDisplayLost())) return;
    windowLost_ = true;
    RequestClose();
  }

  void Handle(const SDL_Event& e) {
    if (e.type == SDL_QUIT) {
      RequestClose();
    } else if (e.type == SDL_SYSWMEVENT) {
      if (e.syswm.msg) HandleXEvent(*e.syswm.msg);
    } else if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
      Repaint();
    } else if (e.type == SDL_WINDOWEVENT) {
      HandleWindowEvent(e.window.event);
    } else if (e.type == SDL_KEYDOWN &&
               (e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
      // A second press within 2 ms of a release reaches us as a repeat; the X part knows
      // better: a repeat that follows a true release is a press.
      const bool released = TakeFullscreenKeyRelease();
      if (!e.key.repeat || released) ToggleFullscreen();
    } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_q && (e.key.keysym.mod & KMOD_CTRL)) {
      RequestClose();  // as the window's close button
    } else if (capture_ >= 0 && TakeBinding(e)) {
      // bound: the key or button is the game key's from now on
    } else if (!pads_.Handle(e, keys_)) {
      keys_.Handle(e);
    }
  }

  // While a binding is asked for, the next key (not Escape, which gives up, nor a function
  // key of the overlay) or pad button pressed becomes the game key's only one of its kind.
  bool TakeBinding(const SDL_Event& e) {
    Controls c = keys_.Bound();
    const size_t k = static_cast<size_t>(capture_);
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
      const SDL_Scancode sc = e.key.keysym.scancode;
      if (sc == SDL_SCANCODE_ESCAPE || (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) ||
          sc == SDL_SCANCODE_PRINTSCREEN) {
        return false;
      }
      c.keys[k] = {static_cast<int>(sc)};
    } else if (e.type == SDL_CONTROLLERBUTTONDOWN) {
      c.buttons[k] = {static_cast<int>(e.cbutton.button)};
    } else {
      return false;
    }
    keys_.Rebind(std::move(c));
    capture_ = -1;
    captured_ = true;
    return true;
  }

  void HandleWindowEvent(Uint8 event) {
    switch (event) {
      case SDL_WINDOWEVENT_CLOSE: RequestClose(); break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        focused_ = false;
        keys_.ReleaseKeyboard();
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
      case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
      case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; break;
      case SDL_WINDOWEVENT_SHOWN: hidden_ = false; break;
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        clearBorders_ = true;
        Repaint();
        break;
      case SDL_WINDOWEVENT_EXPOSED: Repaint(); break;
      default: break;
    }
  }

  // The requested scale, or the largest whose framed window fits the desktop's usable area.
  void FitToDesktop(int requested) {
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) {
      if (requested > 1) SDL_SetWindowSize(window_, kScreenWidth * requested, kScreenHeight * requested);
      return;
    }
    const WindowFrame frame = FrameOf(window_);
    const ScaleChoice choice = ChooseWindowScale(usable.w, usable.h, frame, requested);
    if (choice.lowered) {
      std::fprintf(stderr, "soshojin: --scale %d does not fit the desktop (%d x %d usable); using %d\n", requested,
                   usable.w, usable.h, choice.scale);
    }
    const int w = kScreenWidth * choice.scale, h = kScreenHeight * choice.scale;
    shownScale_ = choice.scale;
    SDL_SetWindowSize(window_, w, h);
    // Centred in the usable area with its frame, so that no panel covers the title bar.
    const int x = usable.x + frame.left + std::max(0, (usable.w - w - frame.left - frame.right) / 2);
    const int y = usable.y + frame.top + std::max(0, (usable.h - h - frame.top - frame.bottom) / 2);
    SDL_SetWindowPosition(window_, x, y);
  }

  // Each press turns over the state asked for last, never the one read back from the window:
  // the window manager answers a request a moment later, and a press before its answer
  // would otherwise ask again for what is already on its way.
  void ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    clearBorders_ = true;
    Repaint();
  }

  // --renderer: the window surface unless a renderer is asked for, or (auto) one that real
  // graphics hardware accelerates is there; under Xvfb and software GL the surface is cheaper.
  bool ChooseRenderer(const Config& config, std::string* error) {
    if (config.renderer == RendererChoice::kSurface) return true;
    // Without a GPU's render node any OpenGL is a software rasteriser; finding that out by
    // trying would load it (threads for every core, 60 MB) for nothing.
    if (config.renderer == RendererChoice::kAuto && !GraphicsHardwareFound()) return true;
    const Uint32 flags = config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = SDL_CreateRenderer(window_, -1, flags | SDL_RENDERER_ACCELERATED);
    if (!renderer && config.renderer == RendererChoice::kGpu) renderer = SDL_CreateRenderer(window_, -1, flags);
    if (!renderer) {
      if (config.renderer == RendererChoice::kAuto) return true;
      *error = std::string("--renderer gpu: no SDL renderer for this window: ") + SDL_GetError();
      return false;
    }
    if (!HardwareAccelerated(renderer)) {
      if (config.renderer == RendererChoice::kAuto) {
        SDL_DestroyRenderer(renderer);
        return true;
      }
      // Measured with Mesa's llvmpipe: 6.7 times the processor time of the surface path and 4
      // times its memory. The player asked for it; they should know what it costs.
      Warn(
          "--renderer gpu: no graphics hardware draws this window (its OpenGL renders on the processor); it costs "
          "several times the processor time and memory of --renderer surface");
    }
    gpu_ = std::make_unique<GpuPicture>();
    if (!gpu_->Open(renderer, error)) {
      gpu_.reset();
      return false;
    }
    return true;
  }

  // The last frame again: the window surface still holds it unless the size changed.
  void Repaint() {
    if (Hidden()) return;
    if (gpu_) {
      gpu_->Repaint();
    } else if (last_) {
      ShowOnSurface(*last_, true);
    }
  }

  // Writes the picture enlarged by the largest whole scale that fits, centred, and sends the
  // rows that changed to the window (none when the frame equals the one before).
  void ShowOnSurface(const Surface& frame, bool repaint) {
    SDL_Surface* out = SDL_GetWindowSurface(window_);
    if (!out) return;
    if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0) return;
    bool all = repaint;
    if (out->w != lastW_ || out->h != lastH_ || clearBorders_) {
      SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 0, 0, 0));
      lastW_ = out->w;
      lastH_ = out->h;
      clearBorders_ = false;
      all = true;
    }
    const PictureLayout layout = LayoutPicture(out->w, out->h);
    const int scale = layout.scale;
    Channels32 ch;
    const bool inside = layout.left >= 0 && layout.top >= 0 && layout.left + kScreenWidth * scale <= out->w &&
                        layout.top + kScreenHeight * scale <= out->h;
    if (!inside || !Channels32Of(out->format, &ch)) {
      shown_.Forget();
      DrawAnyFormat(frame, out);
      if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
      SDL_UpdateWindowSurface(window_);
      return;
    }
    const int pitch = out->pitch / 4;
    PixelTarget to{static_cast<uint32_t*>(out->pixels) + static_cast<size_t>(layout.top) * pitch + layout.left, pitch};
    const std::vector<std::pair<int, int>> runs = ConvertPicture(frame, to, scale, ch, all, shown_);
    if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
    if (all) {
      SDL_UpdateWindowSurface(window_);
      return;
    }
    if (runs.empty()) return;  // the same picture as before: nothing to send
    // The changed bands of rows; many small ones are sent as the one band around them all.
    constexpr size_t kMostBands = 16;
    rects_.clear();
    if (runs.size() > kMostBands) {
      rects_.push_back({layout.left, layout.top + runs.front().first * scale, kScreenWidth * scale,
                        (runs.back().second - runs.front().first) * scale});
    } else {
      for (const auto& [first, end] : runs) {
        rects_.push_back({layout.left, layout.top + first * scale, kScreenWidth * scale, (end - first) * scale});
      }
    }
    SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
  }

  // Uncommon pixel formats, and windows smaller than the picture: one filled rectangle per
  // picture pixel, clipped by SDL.
  void DrawAnyFormat(const Surface& frame, SDL_Surface* out) {
    const PictureLayout layout = LayoutPicture(out->w, out->h);
    const int scale = layout.scale, ox = layout.left, oy = layout.top;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        const Color c = frame.pixels[static_cast<size_t>(y) * frame.width + x];
        SDL_Rect r{ox + x * scale, oy + y * scale, scale, scale};
        SDL_FillRect(out, &r, SDL_MapRGB(out->format, RedOf(c), GreenOf(c), BlueOf(c)));
      }
    }
  }

  WindowKeys keys_;
  Gamepads pads_;
  bool focused_ = true, minimised_ = false, hidden_ = false;
  bool fullscreen_ = false;  // as last asked for
  int capture_ = -1;         // the game key whose binding is asked for
  bool captured_ = false;
  int requestedScale_ = 0;   // the scale asked for (0: the largest that fits)
  int shownScale_ = 0;       // the scale the window was opened at
  bool windowLost_ = false;  // destroyed from outside, or its display gone
  MonotonicClock clock_;
  SDL_Window* window_ = nullptr;
  const Surface* last_ = nullptr;
  int lastW_ = -1, lastH_ = -1;
  ShownRows shown_;  // what the window surface holds of the picture
  bool clearBorders_ = true;
  std::unique_ptr<GpuPicture> gpu_;
  std::vector<SDL_Rect> rects_;
};

}  // namespace

std::unique_ptr<Backend> OpenWindowBackend(const Config& config, KeyLatch& latch, std::string* error) {
  std::vector<std::string> warnings;
  Controls controls = LoadControls(ControlsFilePath(), &warnings);
  for (const std::string& w : warnings) std::cerr << "soshojin: warning: " << w << "\n";
  auto backend = std::make_unique<WindowBackend>(latch, std::move(controls));
  if (!backend->Open(config, error)) return nullptr;
  return backend;
}

}  // namespace plat
