// The driver of the screens.
#pragma once

#include "shell/screens.h"

// Runs screens from the first one until the program is closed.
[[noreturn]] void RunScreens(GameState& g, Screen first);
