// The driver of the screens, and the recording of every game it runs.
#pragma once

#include <string>

#include "shell/game_state.h"
#include "shell/screens.h"

struct RecordingPlan {
  bool on = false;
  std::string toFile;  // "" : the replays folder
};

// Runs screens from the first one until the program is closed. Each game, from the title's
// new-game reset (or a developer's start in a stage, `startInStage`) to its return to the
// title, is recorded as the plan says (the program records every game; by default nothing is).
[[noreturn]] void RunScreens(GameState& g, Screen first, const RecordingPlan& plan = {}, bool startInStage = false);

// The window is being closed: a game being recorded is kept, marked unfinished.
void KeepUnfinishedGame(GameState& g);
