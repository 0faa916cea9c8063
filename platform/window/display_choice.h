// Before the window's video subsystem starts: whether there is a display to ask for, and the
// message when SDL cannot reach it. Linux needs DISPLAY or WAYLAND_DISPLAY; Windows always has
// its desktop.
#pragma once

#include <string>

namespace plat {

// False with the message when no display can be reached; may choose SDL's video driver.
bool PrepareDisplay(std::string* error);
// The message for SDL's failure to start its video subsystem.
std::string DisplayFailure(const std::string& sdlError);

}  // namespace plat
