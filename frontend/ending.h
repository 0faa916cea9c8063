// The ending: the ship departs, light opens, the title is spelled out with bursts, the credit
// line is typed, and the result is ranked and saved.
#pragma once

#include "shell/game_state.h"

void EndingSequence(GameState& g);

// Our own credit line, typed out under the ending's title (at most fifteen characters).
extern const char* const kEndingCredit;
