// Command-line options of the game binary: one table that the parser, --help and the man page
// all read, so the three cannot disagree.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "shell/texts.h"

struct RunOptions {
  plat::Config platform;
  std::vector<std::pair<long long, std::string>> states;  // after frame N, write the state as JSON
  bool help = false;
  bool version = false;
  bool printControls = false;  // write the key and pad bindings in the controls file's format
  bool workDirGiven = false;   // --workdir: the folder is the player's choice
  bool languageGiven = false;  // --lang: overrides the locale
  Language language = Language::Japanese;
  std::string replayFile;                     // --replay: play this recorded game
  std::string recordFile;                     // --record: the game's replay goes here
  std::string compileStage;                   // "N" or "Nb"
  std::string compileIn, compileOut;          // any stage text to any stage file
  std::string renderAudioIn, renderAudioOut;  // a song or effect rendered to WAV for review
  double renderSeconds = 0;
};

// The headings the options are listed under, in this order.
enum class OptionGroup { Play, Recording, Developer, Tool };

// One option. Its values follow it as separate arguments, or the first one as --name=value.
struct OptionEntry {
  const char* name;    // "--scale"
  const char* alias;   // a customary one-letter form ("-h"), or nullptr
  const char* values;  // how the values are written in the help ("N", "IN OUT [SECONDS]"), "" for none
  int count;           // values it always takes: 0, 1 or 2
  bool optionalLast;   // one more value may follow when it does not start with '-'
  bool headlessOnly;   // refused without --headless
  OptionGroup group;
  const char* help;  // one line, lower case, no full stop
  // Stores the values; false with a message in *error when they are not acceptable.
  bool (*apply)(RunOptions& o, const std::vector<std::string>& values, std::string* error);
};

const std::vector<OptionEntry>& OptionTable();
const char* OptionGroupTitle(OptionGroup group);

// The language of the texts: --lang, else Japanese in a headless run (its pictures are the
// tested ones), else the player's locale.
Language ChosenLanguage(const RunOptions& options);

// Parses argv; on a bad option returns false with one clear message.
bool ParseOptions(int argc, char** argv, RunOptions& options, std::string* error);
// The usage line and one line per option, grouped.
std::string OptionsHelp();
// The keys and what they do, closing --help.
std::string KeysHelp();
// The OPTIONS section of the man page, in roff.
std::string OptionsManSection();
// "soshojin 1.0.0" and the game's title.
std::string VersionText();
