// The title menu (mode 0) and the pause menu of stage play (mode 1).
#pragma once

#include <cstdint>

#include "shell/game_state.h"

// Returns when the player starts a game (mode 0) or leaves the pause (mode 1).
void TitleMenu(GameState& g, uint8_t mode);
