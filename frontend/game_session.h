// The game session's choice of the next stage on the ring.
#pragma once

#include <cstdint>

#include "shell/game_state.h"
#include "shell/screens.h"

// The stage select between stages: returns the stage to play, or the title once the game is over.
Screen GameSession(GameState& g);
// Moves the offer around the ring (step 1 clockwise, 4 back) to the next open stage.
void StepToOpenStage(GameState& g, int step);
// One frame of the selection keys: Left and Right move to the next open stage, with a
// repeat delay of 15 steps; nothing moves once five stages are cleared (the centre is offered).
void SelectionKeys(GameState& g, uint8_t& keyDelay, bool left, bool right);
