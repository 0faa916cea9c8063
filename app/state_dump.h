// The game state record as JSON, each field under its own name, for tests and checks.
#pragma once

#include <string>

#include "shell/game_state.h"

std::string StateToJson(const GameState& g);
