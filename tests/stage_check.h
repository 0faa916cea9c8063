// The stage checker: the rules every stage file of the game keeps, so that its gate, its
// waves and its boss fight work as the stage loop and the boss behaviours expect.
#pragma once

#include <string>
#include <vector>

#include "data/stage_file.h"

struct StageName {
  int number = 1;            // 1 to 6
  bool alert = false;        // the special-alert variant ("b", stages 1 to 4)
  std::string Text() const;  // "stage 3b"
};

// Scroll speed of the stage in pixels per step while enemies are live.
float StageScrollSpeed(int number);
// Seconds of scrolling from the open gate to the boss trigger while enemies are on screen.
float StageScrollSeconds(const StageFile& s, int number);

// Every broken rule, one message each, naming the stage, the record and the rule:
// "stage 2b, record 17: linked pair: pattern 26 must be followed by its partner 27, not 5".
std::vector<std::string> CheckStage(const StageFile& s, const StageName& name);

// Rules of the whole set: every ordinary family appears somewhere, and each alert variant
// puts more pressure on the ship than its stage. `stages` and `names` run in parallel.
std::vector<std::string> CheckStageSet(const std::vector<StageFile>& stages, const std::vector<StageName>& names);

// A rough measure of how much a stage fires at the ship: bullets and laser steps per
// second of the scroll, weighted by how long each enemy takes to destroy.
double StagePressure(const StageFile& s, int number);
