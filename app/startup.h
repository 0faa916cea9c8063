// Start-up and shutdown of the game window.
#pragma once

#include "shell/game_state.h"

// Prepares everything before the first screen: sound channels, surfaces and pictures,
// the extra-ship sound and the best-score file. A missing picture is fatal.
void FormLoad(GameState& g);
// Closes the sound channels and ends the program at once (throws ProgramEnd).
[[noreturn]] void FormQueryUnload();
