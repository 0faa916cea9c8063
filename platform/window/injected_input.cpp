/*
 * Feeds made-up input to SDL at two levels: key and window changes go straight into its event
 * queue, while pads are joysticks on the virtual driver, whose state SDL itself turns into events.
 * Attaching a pad stores it in one map and returns the number by which the other pad functions
 * find it. An unknown or detached number is refused or ignored.
 */
#include "platform/window/injected_input.h"

#include <SDL.h>

#include <cstdlib>
#include <map>

namespace plat {

namespace {

constexpr int kAxes = SDL_CONTROLLER_AXIS_MAX;

struct VirtualPad {
  SDL_Joystick* joystick = nullptr;
  SDL_JoystickID id = -1;
  bool gameController = true;
};

// A local static, built at first use and kept between calls, so a pad outlasts the call that
// attached it.
std::map<int, VirtualPad>& Pads() {
  static std::map<int, VirtualPad> pads;
  return pads;
}

// Device indexes shift as joysticks come and go while instance ids do not, so the current index is
// searched for afresh; -1 when the device is gone.
int DeviceIndexOf(SDL_JoystickID id) {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
  }
  return -1;
}

}  // namespace

bool InjectKey(const std::string& scancodeName, const std::string& keyName, bool down, bool ctrl) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = SDL_GetScancodeFromName(scancodeName.c_str());
  e.key.keysym.sym = SDL_GetKeyFromName(keyName.c_str());
  e.key.keysym.mod = ctrl ? KMOD_LCTRL : KMOD_NONE;
  // A name SDL does not know stops here, so the caller gets false and no event is queued.
  if (e.key.keysym.scancode == SDL_SCANCODE_UNKNOWN || e.key.keysym.sym == SDLK_UNKNOWN) return false;
  return SDL_PushEvent(&e) == 1;
}

bool InjectWindowChange(WindowChange change) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  switch (change) {
    case WindowChange::FocusLost: e.window.event = SDL_WINDOWEVENT_FOCUS_LOST; break;
    case WindowChange::FocusGained: e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED; break;
    case WindowChange::Minimised: e.window.event = SDL_WINDOWEVENT_MINIMIZED; break;
    case WindowChange::Restored: e.window.event = SDL_WINDOWEVENT_RESTORED; break;
    case WindowChange::Hidden: e.window.event = SDL_WINDOWEVENT_HIDDEN; break;
    case WindowChange::Shown: e.window.event = SDL_WINDOWEVENT_SHOWN; break;
  }
  return SDL_PushEvent(&e) == 1;
}

int AttachVirtualPad(const VirtualPadShape& entry, std::string* error) {
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = entry.gameController ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
  desc.naxes = kAxes;
  desc.nbuttons = static_cast<Uint16>(entry.buttons);
  desc.vendor_id = static_cast<Uint16>(entry.vendor);
  desc.product_id = static_cast<Uint16>(entry.product);
  desc.name = entry.name.c_str();
  if (entry.gameController) {
    // Every button and axis in SDL's order, so that button k of the device is button k.
    desc.button_mask = (1u << entry.buttons) - 1;
    // One bit per axis: six axes give 0x3F, as fifteen buttons give 0x7FFF above.
    desc.axis_mask = (1u << kAxes) - 1;
  }
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0) {
    *error = std::string("cannot attach a virtual joystick: ") + SDL_GetError();
    return -1;
  }
  SDL_Joystick* joystick = SDL_JoystickOpen(index);
  if (!joystick) {
    *error = std::string("cannot open the virtual joystick: ") + SDL_GetError();
    // The device is attached already; left in place, it would stay plugged in with no number to
    // detach it by.
    SDL_JoystickDetachVirtual(index);
    return -1;
  }
  // Only counts up, so a detached pad's number never comes to mean a later pad.
  static int next = 0;
  Pads()[next] = {joystick, SDL_JoystickInstanceID(joystick), entry.gameController};
  return next++;
}

std::string VirtualPadGuid(int pad) {
  auto it = Pads().find(pad);
  if (it == Pads().end()) return "";
  char text[33];
  SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(it->second.joystick), text, sizeof text);
  return text;
}

bool SetVirtualPadButton(int pad, const std::string& button, bool down) {
  auto it = Pads().find(pad);
  if (it == Pads().end()) return false;
  int index = -1;
  // A digit must follow the b because SDL's own names include "b" and "back": "b3" gives 3, those
  // two go to the name lookup.
  if (button.size() > 1 && button[0] == 'b' && button[1] >= '0' && button[1] <= '9') {
    index = std::atoi(button.c_str() + 1);
  } else if (it->second.gameController) {
    index = SDL_GameControllerGetButtonFromString(button.c_str());
  }
  if (index < 0) return false;
  return SDL_JoystickSetVirtualButton(it->second.joystick, index, down ? SDL_PRESSED : SDL_RELEASED) == 0;
}

bool SetVirtualPadAxis(int pad, const std::string& axis, int value) {
  auto it = Pads().find(pad);
  if (it == Pads().end()) return false;
  const int index = SDL_GameControllerGetAxisFromString(axis.c_str());
  if (index < 0) return false;
  return SDL_JoystickSetVirtualAxis(it->second.joystick, index, static_cast<Sint16>(value)) == 0;
}

void DetachVirtualPad(int pad) {
  auto it = Pads().find(pad);
  if (it == Pads().end()) return;
  // The id is copied first because erasing the entry ends the iterator, and the device can then
  // still be found by it.
  const SDL_JoystickID id = it->second.id;
  SDL_JoystickClose(it->second.joystick);
  Pads().erase(it);
  if (const int index = DeviceIndexOf(id); index >= 0) SDL_JoystickDetachVirtual(index);
}

}  // namespace plat
