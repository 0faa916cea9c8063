// The game keys of the window: keyboard keys by their place on the keyboard (scancodes, so
// that Z sits beside X on every layout) and game controller buttons and the left stick, as
// the controls bind them. A game key is held while any keyboard key or pad holds it.
#pragma once

#include <SDL_events.h>

#include <array>
#include <map>

#include "platform/core/key_latch.h"
#include "platform/window/controls.h"

namespace plat {

class WindowKeys {
 public:
  WindowKeys(KeyLatch& latch, Controls controls);

  // Keyboard and game controller button and axis events; false for any other event.
  bool Handle(const SDL_Event& e);
  // The window lost the keyboard: no keyboard key stays held (pads report their own releases).
  void ReleaseKeyboard();
  // A pad went away: whatever it held is let go.
  void ForgetPad(SDL_JoystickID pad);
  const Controls& Bound() const { return controls_; }
  // New bindings, at once: keys held now hold what they are bound to now.
  void Rebind(Controls controls) {
    controls_ = std::move(controls);
    Update();
  }

 private:
  struct Pad {
    std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttons{};
    int stickX = 0, stickY = 0;
  };
  bool Holds(int gameKey) const;
  void Update();

  KeyLatch& latch_;
  Controls controls_;
  std::array<bool, SDL_NUM_SCANCODES> keyDown_{};
  std::map<SDL_JoystickID, Pad> pads_;
  std::array<bool, kGameKeyCount> held_{};
  static constexpr int kFixedKeyCount = 7;
  std::array<bool, kFixedKeyCount> fixedHeld_{};
};

}  // namespace plat
