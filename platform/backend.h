// Inside the platform layer: what the window and the headless runner each provide. The
// common part (platform_core.cpp) counts frames, keeps the latch and, for --shot, the last picture.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/key_latch.h"
#include "platform/platform.h"

namespace plat {

class Backend {
 public:
  virtual ~Backend() = default;
  virtual void SetCaption(const std::string& utf8) = 0;
  virtual uint32_t ClockMs() = 0;
  virtual void SleepMs(uint32_t ms) = 0;
  // Returns once ClockMs() - since >= ms.
  virtual void SleepUntil(uint32_t since, uint32_t ms) = 0;
  // Handles pending input, repaint and close events.
  virtual void Pump() = 0;
  // Shows the top-left 300 x 400 of the frame (rows of frame.width pixels); the surface lives
  // until shutdown and holds the picture for repaints until the next one is drawn on it.
  virtual void Show(const Surface& frame) = 0;
  // The pause of one poll of a key-wait loop.
  virtual void KeyWaitPause() = 0;
  // Called after every counted frame.
  virtual void AfterFrame(long long frame) = 0;
  // The player has left the window (focus lost, minimised, hidden).
  virtual bool Away() { return false; }
  // The connection to the display was lost.
  virtual bool DisplayLost() { return false; }
  // The keys and pad buttons that hold each game key (in the controls' order), for the help.
  // The window's state the player keeps between runs: fullscreen and the scale asked for (or
  // the one the player resized the window to).
  virtual bool Fullscreen() { return false; }
  virtual void SetFullscreen(bool) {}
  virtual int WindowScale() { return 0; }
  // Changing the bindings inside the game (the window's only): the next key or pad button
  // pressed binds the game key; CaptureDone tells once that it did.
  virtual bool Remappable() { return false; }
  virtual void CaptureBinding(int) {}
  virtual void CancelCapture() {}
  virtual bool CaptureDone() { return false; }
  virtual void ResetBindings() {}
  virtual std::vector<bool> BindingConflicts() { return {}; }
  // Writes the bindings into the controls file, keeping its comments.
  virtual bool SaveBindings(std::string*) { return true; }
  virtual std::vector<std::string> BindingNames() {
    return {"Left", "Right", "Up", "Down", "X", "V", "Z", "C", "Space"};
  }
};

std::unique_ptr<Backend> OpenWindowBackend(const Config& config, KeyLatch& latch, std::string* error);
std::unique_ptr<Backend> OpenHeadlessBackend(const Config& config, KeyLatch& latch, std::string* error);

// Whether a close request waits to be handled (a waiting window gives way to it).
bool CloseRequestPending();

// Takes the data and working folders from the configuration.
void ChooseFolders(const Config& config);

}  // namespace plat
