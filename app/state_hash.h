// A hash of the game state that a replay must reproduce: the state file's fields without the
// extra-ship sound (data, not play) and those of the clock, the music's position and the
// best-score table, which follow the machine, the sound device and the other games in the
// folder rather than the play.
#pragma once

#include <cstdint>

#include "shell/game_state.h"

uint64_t PlayStateHash(const GameState& g);
