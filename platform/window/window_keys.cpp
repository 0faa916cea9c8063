#include "platform/window/window_keys.h"

#include "platform/platform.h"

namespace plat {

namespace {

// About a quarter of the stick's travel: a resting stick never moves the ship.
constexpr int kStickDeadZone = 8000;

}  // namespace

WindowKeys::WindowKeys(KeyLatch& latch, Controls controls) : latch_(latch), controls_(std::move(controls)) {}

bool WindowKeys::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const SDL_Scancode sc = e.key.keysym.scancode;
      if (sc < 0 || sc >= SDL_NUM_SCANCODES) return true;
      keyDown_[sc] = e.type == SDL_KEYDOWN;
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const int b = e.cbutton.button;
      if (b >= 0 && b < SDL_CONTROLLER_BUTTON_MAX)
        pads_[e.cbutton.which].buttons[b] = e.type == SDL_CONTROLLERBUTTONDOWN;
      break;
    }
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pads_[e.caxis.which].stickX = e.caxis.value;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pads_[e.caxis.which].stickY = e.caxis.value;
      break;
    default: return false;
  }
  Update();
  return true;
}

void WindowKeys::ReleaseKeyboard() {
  keyDown_.fill(false);
  Update();
}

void WindowKeys::ForgetPad(SDL_JoystickID pad) {
  pads_.erase(pad);
  Update();
}

bool WindowKeys::Holds(int gameKey) const {
  for (int sc : controls_.keys[gameKey]) {
    if (sc >= 0 && sc < SDL_NUM_SCANCODES && keyDown_[sc]) return true;
  }
  const int vk = kGameKeys[gameKey].vk;
  for (const auto& [id, pad] : pads_) {
    for (int b : controls_.buttons[gameKey]) {
      if (b >= 0 && b < SDL_CONTROLLER_BUTTON_MAX && pad.buttons[b]) return true;
    }
    if ((vk == VK_LEFT && pad.stickX < -kStickDeadZone) || (vk == VK_RIGHT && pad.stickX > kStickDeadZone) ||
        (vk == VK_UP && pad.stickY < -kStickDeadZone) || (vk == VK_DOWN && pad.stickY > kStickDeadZone)) {
      return true;
    }
  }
  return false;
}

// Presses and releases in the latch only the game keys whose holding changed, so that a
// second source holding a key keeps it down when the first lets go.
void WindowKeys::Update() {
  for (int i = 0; i < kGameKeyCount; ++i) {
    const bool now = Holds(i);
    if (now == held_[i]) continue;
    held_[i] = now;
    if (now) {
      latch_.Press(kGameKeys[i].vk);
    } else {
      latch_.Release(kGameKeys[i].vk);
    }
  }
  // Keys that are no game keys of their own, whatever the controls: Escape opens the pause
  // menu in a stage, Return chooses beside Space, the function keys are the overlay's.
  const bool now[kFixedKeyCount] = {
      keyDown_[SDL_SCANCODE_ESCAPE],     keyDown_[SDL_SCANCODE_RETURN] || keyDown_[SDL_SCANCODE_KP_ENTER],
      keyDown_[SDL_SCANCODE_F1],         keyDown_[SDL_SCANCODE_F3],
      keyDown_[SDL_SCANCODE_F4],         keyDown_[SDL_SCANCODE_F12],
      keyDown_[SDL_SCANCODE_PRINTSCREEN]};
  constexpr int kFixedVk[kFixedKeyCount] = {VK_ESCAPE, VK_RETURN, VK_F1, VK_F3, VK_F4, VK_F12, VK_SNAPSHOT};
  for (int i = 0; i < kFixedKeyCount; ++i) {
    if (now[i] == fixedHeld_[i]) continue;
    fixedHeld_[i] = now[i];
    if (now[i]) {
      latch_.Press(kFixedVk[i]);
    } else {
      latch_.Release(kFixedVk[i]);
    }
  }
}

}  // namespace plat
