#include "platform/window/display_choice.h"

#include <SDL.h>

#include <cstdlib>

namespace plat {

bool PrepareDisplay(std::string* error) {
  // Without a display SDL would fall back to drawing nowhere; say so instead (a video
  // driver named in SDL_VIDEODRIVER is still honoured).
#ifdef __EMSCRIPTEN__
  const bool driverChosen = true;  // the page's canvas
#else
  const bool driverChosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
#endif
  if (!driverChosen && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    *error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set (use --headless to run without a window)";
    return false;
  }
  // With only an X display named, ask for X alone: no Wayland attempt and its noise.
  if (!driverChosen && !std::getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  return true;
}

std::string DisplayFailure(const std::string& sdlError) {
  if (const char* display = std::getenv("DISPLAY"); display && !std::getenv("WAYLAND_DISPLAY")) {
    return std::string("no display: cannot open the X display '") + display + "' (" + sdlError + ")";
  }
  return "no display: " + sdlError;
}

}  // namespace plat
