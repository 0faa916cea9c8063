// The stage text compiler: stage texts to the binary stage files the loader reads.
#pragma once

#include <string>

#include "shell/game_state.h"

// Converts "stgdata/txtstage" n v ".txt" of the data folder for the current stageIndex and
// specialAlert into "stgdata/stage" n v ".std". A bad text stops it with FatalError naming
// the file, the record and the field; nothing is written then.
void CompileStageText(GameState& g);
// Converts any stage text file into any stage file; false with a message on failure.
bool CompileStageFile(const std::string& in, const std::string& out, std::string* error);
