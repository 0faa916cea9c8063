// Game controllers through SDL's GameController API: opened as they are plugged in, closed
// as they go, at any time. SDL's mapping database is extended from the player's file.
#pragma once

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <map>
#include <string>

#include "platform/window/window_keys.h"

namespace plat {

class Gamepads {
 public:
  Gamepads() = default;
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;
  ~Gamepads();

  // Starts SDL's controller support and loads the mapping file, if the player has one
  // (SDL_GAMECONTROLLERCONFIG_FILE, else gamecontrollerdb.txt in the configuration folder).
  // Problems give one warning each; the keyboard works regardless.
  void Open();
  // Closes every pad and SDL's controller support.
  void Close();
  // Device arrivals and removals; false for any other event.
  bool Handle(const SDL_Event& e, WindowKeys& keys);

 private:
  bool open_ = false;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
};

}  // namespace plat
