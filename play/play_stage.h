// The stage screen: one stage from its start to its clear or the loss of the last ship.
#pragma once

#include "shell/game_state.h"
#include "shell/screens.h"

// Plays the stage the session chose; returns the screen that follows.
Screen PlayStage(GameState& g);
