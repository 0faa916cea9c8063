// The new-game reset of the title sequence: lives, fan stock, score and the stages' states.
#pragma once

#include "shell/game_state.h"

void ResetForNewGame(GameState& g);
