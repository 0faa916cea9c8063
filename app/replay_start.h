// What a replay's header keeps of the game as it stood at its new-game reset, and how a
// playback puts it back: one list for both, so that they can never disagree.
#pragma once

#include "app/replay_file.h"
#include "shell/game_state.h"

// The language, the settings, the frame counter, the best-score table and the working values
// the last boss left, into the header.
void TakeGameStart(const GameState& g, Replay* replay);
// The same values back into the game, before its new-game reset; the language stays the
// player's (see Replay::language).
void PutGameStart(const Replay& replay, GameState& g);
