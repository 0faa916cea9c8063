// Stage loading: the stage's music, pictures, loop points and stage file.
#pragma once

#include <string>

#include "shell/game_state.h"

// Loads the stage of stageIndex (with the special-alert variant where one exists).
// A missing or damaged stage file ends the program with FatalError naming the file.
void LoadStage(GameState& g);
// The stage file name for a stage index and alert flag, e.g. "stgdata/stage3b.std".
std::string StageFileName(int stageIndex, int specialAlert);
