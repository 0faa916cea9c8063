// The title's demo: after a while without a key on the title menu, the best kept replay (or,
// when there is none, the demo the build recorded with the autopilot) plays with "DEMO" in
// a corner, its music and sounds as the game had them, until it ends or any key is pressed.
#pragma once

#include <string>

#include "shell/game_state.h"

// The replay the build records: "demo/title.rpl" in the data folder.
std::string BuiltDemoPath();
// Makes the title menu play the demo when idle.
void InstallTitleDemo();
