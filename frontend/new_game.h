// The new-game reset of the title sequence: lives, fan stock, score and the stages' states,
// and everything the last game left behind back to its start-up value.
#pragma once

#include "shell/game_state.h"

void ResetForNewGame(GameState& g);
