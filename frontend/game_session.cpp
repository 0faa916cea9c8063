// Placeholder until the game session lands.
#include "shell/screens.h"

Screen GameSession(GameState&) { return Screen::Stage; }
