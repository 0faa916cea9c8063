// The title sequence and its logo.
#pragma once

#include "shell/game_state.h"
#include "shell/screens.h"

// The title screen: the logo, the menu, the settings, the best scores and the demo; returns the
// game session when a game starts.
Screen TitleSequence(GameState& g);
// Paints the title background and logo on the whole back buffer.
void DrawTitle(GameState& g);
