#include "platform/window/gamepad.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform/files/whole_file.h"
#include "platform/window/controls.h"

namespace plat {

namespace {

void Warn(const std::string& message) { std::cerr << "soshojin: warning: " << message << "\n"; }

// The player's mapping file: the one SDL's variable names, else ours if it exists.
std::string MappingFile() {
  if (const char* file = std::getenv("SDL_GAMECONTROLLERCONFIG_FILE"); file && *file) return file;
  const std::string ours = ConfigFolder() + "/gamecontrollerdb.txt";
  std::error_code ec;
  return std::filesystem::exists(ours, ec) ? ours : "";
}

}  // namespace

Gamepads::~Gamepads() { Close(); }

void Gamepads::Close() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
  pads_.clear();
  if (open_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  open_ = false;
}

void Gamepads::Open() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Warn(std::string("no game controller support (") + SDL_GetError() + "); the keyboard works as ever");
    return;
  }
  open_ = true;
  const std::string file = MappingFile();
  if (file.empty()) return;
  // Read through the shared reader, so a folder or a named pipe there is refused, not waited on.
  std::string text, cause;
  if (!ReadWholeFile(file, &text, &cause)) {
    Warn("cannot read the controller mappings '" + file + "': " + cause + "; SDL's own mappings apply");
    return;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  if (rw == nullptr || SDL_GameControllerAddMappingsFromRW(rw, 1) < 0) {
    Warn("cannot read the controller mappings '" + file + "' (" + SDL_GetError() + "); SDL's own mappings apply");
  }
}

bool Gamepads::Handle(const SDL_Event& e, WindowKeys& keys) {
  if (e.type == SDL_CONTROLLERDEVICEADDED) {
    // The event names a device index; the pad is known by its instance id from now on.
    SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
    if (!pad) return true;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (pads_.count(id)) {
      SDL_GameControllerClose(pad);  // already open (a device announced twice)
    } else {
      pads_[id] = pad;
    }
    return true;
  }
  if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
    const SDL_JoystickID id = e.cdevice.which;
    if (auto it = pads_.find(id); it != pads_.end()) {
      SDL_GameControllerClose(it->second);
      pads_.erase(it);
    }
    keys.ForgetPad(id);
    return true;
  }
  return false;
}

}  // namespace plat
