// Command-line options of the game binary.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"

struct RunOptions {
  plat::Config platform;
  std::vector<std::pair<long long, std::string>> states;  // after frame N, write the state as JSON
  bool help = false;
  std::string compileStage;                       // "N" or "Nb"
  std::string compileIn, compileOut;              // any stage text to any stage file
  std::string renderAudioIn, renderAudioOut;      // a song or effect rendered to WAV for review
  double renderSeconds = 0;
};

// Parses argv; on a bad option returns false with one clear message.
bool ParseOptions(int argc, char** argv, RunOptions& options, std::string* error);
// One line per option.
std::string OptionsHelp();
