// Virtual-key codes of SDL key symbols, as the game polls them.
#pragma once

#include <SDL_keycode.h>

namespace plat {

// -1 for keys the game has no code for.
int VirtualKeyOf(SDL_Keycode key);

}  // namespace plat
