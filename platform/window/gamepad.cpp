#include "platform/window/gamepad.h"

#include <SDL.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>

#include "platform/files/whole_file.h"
#include "platform/paths.h"
#include "platform/window/controls.h"

namespace plat {

namespace {

void Warn(const std::string& message) { std::cerr << "soshojin: warning: " << message << "\n"; }

// The player's mapping file: the one SDL's variable names, else ours if it exists.
std::string MappingFile() {
  if (const char* file = std::getenv("SDL_GAMECONTROLLERCONFIG_FILE"); file && *file) return file;
  const std::string ours = ConfigFolder() + "/gamecontrollerdb.txt";
  std::error_code ec;
  return std::filesystem::exists(plat::FsPath(ours), ec) ? ours : "";
}

// More mappings than any database holds for one system; SDL's adding slows with each one, so
// a file of endless lines is cut here rather than keeping start-up busy.
constexpr int kMostMappings = 5000;

// Whether a mapping line is for this system: SDL's rule, a "platform:" field naming it or none.
bool ForThisPlatform(const std::string& line) {
  const size_t at = line.find("platform:");
  if (at == std::string::npos) return true;
  const size_t start = at + 9, end = line.find(',', start);
  return line.compare(start, end == std::string::npos ? std::string::npos : end - start, SDL_GetPlatform()) == 0;
}

// Adds the mappings of the player's file to SDL's, line by line; problems in one warning each.
void AddMappings(const std::string& file, const std::string& text) {
  int added = 0, bad = 0, firstBad = 0, number = 0;
  bool cut = false;
  std::string firstError;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#' || !ForThisPlatform(line)) continue;
    if (added + bad == kMostMappings) {
      cut = true;
      break;
    }
    if (line.find('\0') == std::string::npos && SDL_GameControllerAddMapping(line.c_str()) >= 0) {
      ++added;
      continue;
    }
    if (bad++ == 0) {
      firstBad = number;
      firstError = line.find('\0') != std::string::npos ? "it holds a NUL byte" : SDL_GetError();
    }
  }
  if (bad > 0) {
    Warn("the controller mappings '" + file + "' have " + std::to_string(bad) + " line" + (bad == 1 ? "" : "s") +
         " SDL cannot use, the first at line " + std::to_string(firstBad) + " (" + firstError +
         "); the other mappings apply");
  }
  if (cut) {
    Warn("the controller mappings '" + file + "' hold more than " + std::to_string(kMostMappings) +
         " mappings for this system; only the first " + std::to_string(kMostMappings) + " apply");
  }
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
  // SDL would open the file its variable names by itself, with a plain blocking read of any
  // size, as its controller support starts: it is read here instead, with the game's care.
  SDL_SetHintWithPriority(SDL_HINT_GAMECONTROLLERCONFIG_FILE, "", SDL_HINT_OVERRIDE);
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
  try {
    AddMappings(file, text);
  } catch (const std::exception& e) {
    Warn("cannot read the controller mappings '" + file + "' (" + e.what() + "); SDL's own mappings apply");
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
