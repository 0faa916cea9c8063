// Tags in the status area while a developer switch is on, so that nobody takes such a run
// for a normal game.
#pragma once

#include "shell/game_state.h"

// Draws "INVULNERABLE" and "AUTOPILOT" at the lower left, above the gauges, while those switches are on.
// Installed as the stage overlay of shell/dev_hooks.h, drawn before the frame is presented.
void DrawDevTags(GameState& g);
