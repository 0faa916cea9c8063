// The title sequence and its logo.
#pragma once

#include "shell/game_state.h"
#include "shell/screens.h"

// Paints the title background and logo on the whole back buffer.
void DrawTitle(GameState& g);
