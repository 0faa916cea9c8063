/*
 * Turns the command line into a RunOptions record and the developer switches in Dev(), and words
 * the same options as help text and as a man page section. ParseOptions walks argv, looks each
 * name up in kOptions, gathers the values its entry asks for and hands them to the entry's own
 * function, which checks and stores them. The help and man page writers walk kGroups and then
 * kOptions, so the table's order is the printed order. Parsing stops at the first error and leaves
 * in place whatever was stored before it.
 */
#include "app/options.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>

#include "dev/switches.h"
#include "platform/files/whole_file.h"
#include "platform/headless/key_script.h"
#include "platform/paths.h"

#ifndef SOSHOJIN_NAME
#define SOSHOJIN_NAME "soshojin"
#endif
#ifndef SOSHOJIN_VERSION
#define SOSHOJIN_VERSION "unknown"
#endif

namespace {

// Takes the text only as a whole: from_chars stops at the x of "12x", so the end pointer falls
// short and the text is refused. It also refuses leading blanks and a plus sign, and a number too
// large for long long comes back as an error. Callers declare the number uninitialised and may
// read it only after a true.
bool ParseNumber(const std::string& text, long long& out) {
  if (text.empty()) return false;
  auto res = std::from_chars(text.data(), text.data() + text.size(), out);
  return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

// "N:FILE"
bool ParseFrameFile(const std::string& text, std::pair<long long, std::string>& out) {
  size_t colon = text.find(':');
  // The first colon splits, so the file name may hold more of them: "30:a:b.png" gives frame 30
  // and file "a:b.png". A text ending at that colon, such as "30:", names no file and is refused.
  if (colon == std::string::npos || colon + 1 >= text.size()) return false;
  long long n;
  if (!ParseNumber(text.substr(0, colon), n) || n < 1) return false;
  out = {n, text.substr(colon + 1)};
  return true;
}

// "N" or "Nb" with N a stage number 1..6 (b only for 1..4).
bool ParseStage(const std::string& text, int& index, bool& alert) {
  std::string digits = text;
  // "3b" sets alert, leaves the digits "3" and gives index 2, as the index counts from 0. "5b"
  // passes the number test and fails the one for the alert. A lone "b" leaves no digits, which
  // ParseNumber refuses. Alert is written even when the text is refused, so it counts only after a
  // true.
  alert = !digits.empty() && digits.back() == 'b';
  if (alert) digits.pop_back();
  long long n;
  if (!ParseNumber(digits, n) || n < 1 || n > 6) return false;
  if (alert && n > 4) return false;
  index = static_cast<int>(n - 1);
  return true;
}

using Values = std::vector<std::string>;

// Shared by the options that pair a frame with a file. It appends, so such an option may be given
// several times and each use adds one more file; the name is passed in only for the message.
bool FrameFileOption(const char* name, const std::string& text, std::vector<std::pair<long long, std::string>>& to,
                     std::string* error) {
  std::pair<long long, std::string> frameFile;
  if (!ParseFrameFile(text, frameFile)) {
    *error = std::string(name) + " needs FRAME:FILE with a frame number from 1, not '" + text + "'";
    return false;
  }
  to.push_back(frameFile);
  return true;
}

// The fields of a row follow the order of OptionEntry: name, alias, value text, count,
// optionalLast, headlessOnly, group, help, apply. The lambdas capture nothing, which is what lets
// them stand as plain function pointers. In the switches without a value, the assignment is itself
// the result: it yields true, which ParseOptions takes as success.
const std::vector<OptionEntry> kOptions = {
    {"--help", "-h", "", 0, false, false, OptionGroup::Play, "list the options and exit",
     [](RunOptions& o, const Values&, std::string*) { return o.help = true; }},
    {"--version", nullptr, "", 0, false, false, OptionGroup::Play, "print the name and version and exit",
     [](RunOptions& o, const Values&, std::string*) { return o.version = true; }},
    {"--print-controls", nullptr, "", 0, false, false, OptionGroup::Play,
     "write the key and pad bindings in the format of ~/.config/soshojin/controls.ini and exit",
     [](RunOptions& o, const Values&, std::string*) { return o.printControls = true; }},
    {"--scale", nullptr, "N", 1, false, false, OptionGroup::Play,
     "show the 300x400 picture N times enlarged (1 to 8; lowered to fit the desktop)",
     [](RunOptions& o, const Values& v, std::string* error) {
       long long n;
       // The range is tested before the cast, and n is read only once ParseNumber has filled it.
       if (!ParseNumber(v[0], n) || n < 1 || n > 8) {
         *error = "--scale needs a whole number from 1 to 8, not '" + v[0] + "'";
         return false;
       }
       o.platform.scale = static_cast<int>(n);
       return true;
     }},
    {"--mute", nullptr, "", 0, false, false, OptionGroup::Play, "run without opening the audio device",
     [](RunOptions& o, const Values&, std::string*) { return o.platform.mute = true; }},
    {"--renderer", nullptr, "MODE", 1, false, false, OptionGroup::Play,
     "how the window shows the picture: surface, gpu (an SDL renderer scales it; on software OpenGL several times "
     "the cost of surface) or auto (gpu only on graphics hardware)",
     [](RunOptions& o, const Values& v, std::string* error) {
       if (v[0] == "auto") {
         o.platform.renderer = plat::RendererChoice::kAuto;
       } else if (v[0] == "surface") {
         o.platform.renderer = plat::RendererChoice::kSurface;
       } else if (v[0] == "gpu") {
         o.platform.renderer = plat::RendererChoice::kGpu;
       } else {
         *error = "--renderer needs auto, surface or gpu, not '" + v[0] + "'";
         return false;
       }
       return true;
     }},
    {"--vsync", nullptr, "", 0, false, false, OptionGroup::Play,
     "with the gpu renderer, present in step with the display's refresh",
     [](RunOptions& o, const Values&, std::string*) { return o.platform.vsync = true; }},
    {"--workdir", nullptr, "DIR", 1, false, false, OptionGroup::Play,
     "working folder of the best-score file (default: $XDG_DATA_HOME/soshojin, or ~/.local/share/soshojin)",
     [](RunOptions& o, const Values& v, std::string* error) {
       std::error_code ec;
       const std::filesystem::file_status status = std::filesystem::status(plat::FsPath(v[0]), ec);
       // A missing folder can set ec too, so it is let through here to get its own wording below.
       // What remains is a path whose state could not be learned at all.
       if (ec && status.type() != std::filesystem::file_type::not_found) {
         // There, perhaps, but out of reach: a folder on the way without search permission.
         *error = "the working folder '" + v[0] + "' cannot be reached: " + plat::FileErrorCause(ec.value());
         return false;
       }
       if (!std::filesystem::is_directory(status)) {
         // status follows links and symlink_status does not. A link whose target is gone therefore
         // still counts as there, and the message says it is not a folder rather than that it does
         // not exist.
         const bool there = std::filesystem::exists(std::filesystem::symlink_status(plat::FsPath(v[0]), ec));
         *error = "the working folder '" + v[0] + (there ? "' is not a folder" : "' does not exist");
         return false;
       }
       o.platform.workDir = v[0];
       o.workDirGiven = true;
       return true;
     }},
    {"--lang", nullptr, "ja|en", 1, false, false, OptionGroup::Play,
     "language of the texts (default: the locale from LC_ALL, LC_MESSAGES or LANG; headless: ja)",
     [](RunOptions& o, const Values& v, std::string* error) {
       if (!ParseLanguage(v[0], &o.language)) {
         *error = "--lang needs ja or en, not '" + v[0] + "'";
         return false;
       }
       // ParseLanguage has already written the language; without this flag ChosenLanguage would
       // pass over it.
       o.languageGiven = true;
       return true;
     }},
    {"--datadir", nullptr, "DIR", 1, false, false, OptionGroup::Play,
     "folder of the game's data (bmp, wav, midi, stgdata)",
     [](RunOptions& o, const Values& v, std::string*) {
       // Stored without a check: FindDataFolder tests the folder after parsing, so --help and the
       // tools work without any game data.
       o.platform.dataDir = v[0];
       return true;
     }},

    {"--replay", nullptr, "FILE", 1, false, false, OptionGroup::Play,
     "play the recorded game FILE (from the replays folder), then the title; headless: exit 1 on a mismatch",
     [](RunOptions& o, const Values& v, std::string*) {
       o.replayFile = v[0];
       return true;
     }},

    {"--headless", nullptr, "", 0, false, false, OptionGroup::Recording,
     "run with no window, display or audio device, on a virtual clock",
     [](RunOptions& o, const Values&, std::string*) { return o.platform.headless = true; }},
    {"--frames", nullptr, "N", 1, false, false, OptionGroup::Recording, "the close request arrives after the Nth frame",
     [](RunOptions& o, const Values& v, std::string* error) {
       long long n;
       if (!ParseNumber(v[0], n) || n < 1) {
         *error = "--frames needs a positive whole number, not '" + v[0] + "'";
         return false;
       }
       o.platform.closeAfterFrames = n;
       return true;
     }},
    {"--keys", nullptr, "FILE", 1, false, true, OptionGroup::Recording,
     "scripted keys: lines of 'FRAME KEY...' (LEFT RIGHT UP DOWN SPACE X V Z C ESCAPE RETURN F1 F3 F4 F12 PRINTSCREEN)",
     [](RunOptions& o, const Values& v, std::string* error) {
       // The script is loaded here so that a bad one is refused as an option error, before
       // start-up. The lines read are dropped and only the file's name is handed on.
       std::vector<plat::KeyScriptLine> lines;
       if (!plat::LoadKeyScript(v[0], &lines, error)) return false;
       o.platform.keysFile = v[0];
       return true;
     }},
    {"--seed", nullptr, "N", 1, false, false, OptionGroup::Recording, "seed of the random generator",
     [](RunOptions& o, const Values& v, std::string* error) {
       long long n;
       // The upper bound is the largest 32-bit value, so the cast below loses nothing. The
       // separate seedGiven flag lets a seed of 0 be told from no seed.
       if (!ParseNumber(v[0], n) || n < 0 || n > 0xFFFFFFFFLL) {
         *error = "--seed needs a whole number from 0 to 4294967295, not '" + v[0] + "'";
         return false;
       }
       o.platform.seedGiven = true;
       o.platform.seed = static_cast<uint32_t>(n);
       return true;
     }},
    {"--shot", nullptr, "N:FILE", 1, false, false, OptionGroup::Recording, "after frame N, write the picture as PNG",
     [](RunOptions& o, const Values& v, std::string* error) {
       return FrameFileOption("--shot", v[0], o.platform.shots, error);
     }},
    {"--shot-window", nullptr, "N:FILE", 1, false, false, OptionGroup::Recording,
     "after frame N, write the picture as the window shows it, with the overlay, as PNG",
     [](RunOptions& o, const Values& v, std::string* error) {
       return FrameFileOption("--shot-window", v[0], o.platform.windowShots, error);
     }},
    {"--state", nullptr, "N:FILE", 1, false, false, OptionGroup::Recording,
     "after frame N, write the game state as JSON",
     [](RunOptions& o, const Values& v, std::string* error) {
       return FrameFileOption("--state", v[0], o.states, error);
     }},
    {"--frame-times", nullptr, "FILE", 1, false, false, OptionGroup::Recording,
     "write the clock time of every present, in ms, and the screen shown",
     [](RunOptions& o, const Values& v, std::string*) {
       o.platform.frameTimesFile = v[0];
       return true;
     }},
    {"--mci-log", nullptr, "FILE", 1, false, false, OptionGroup::Recording, "write every media command the game sends",
     [](RunOptions& o, const Values& v, std::string*) {
       o.platform.mciLogFile = v[0];
       return true;
     }},
    {"--audio-out", nullptr, "FILE.wav", 1, false, true, OptionGroup::Recording,
     "write the whole sound mix as a WAV file",
     [](RunOptions& o, const Values& v, std::string*) {
       o.platform.audioOutFile = v[0];
       return true;
     }},

    {"--stage", nullptr, "N[b]", 1, false, false, OptionGroup::Developer,
     "start in stage N (b: with the special alert)",
     [](RunOptions&, const Values& v, std::string* error) {
       // Parsed into locals first, so that a refused value leaves the switches in Dev() as they
       // were. "3b" stores stage index 2 with the alert set; PlayGame starts in a stage when the
       // index is 0 or more.
       int index;
       bool alert;
       if (!ParseStage(v[0], index, alert)) {
         *error = "--stage needs a stage number 1 to 6, or 1b to 4b, not '" + v[0] + "'";
         return false;
       }
       Dev().startStage = index;
       Dev().startAlert = alert;
       return true;
     }},
    {"--invulnerable", nullptr, "", 0, false, false, OptionGroup::Developer, "the ship takes no damage",
     [](RunOptions&, const Values&, std::string*) { return Dev().invulnerable = true; }},
    {"--autopilot", nullptr, "", 0, false, false, OptionGroup::Developer, "a simple bot plays",
     [](RunOptions&, const Values&, std::string*) { return Dev().autopilot = true; }},
    {"--lapses", nullptr, "", 0, false, false, OptionGroup::Developer,
     "with --autopilot: on about 2.5 % of its decisions the bot keeps its arrows for 8-24 frames, as a person "
     "lapses (seeded by --seed)",
     [](RunOptions&, const Values&, std::string*) { return Dev().lapses = true; }},
    {"--stage-log", nullptr, "FILE", 1, false, false, OptionGroup::Developer,
     "with --autopilot: write each ship lost in the first stage (frame, cause) and how the stage ended, then quit",
     [](RunOptions&, const Values& v, std::string*) {
       Dev().stageLog = v[0];
       return true;
     }},
    {"--record", nullptr, "FILE", 1, false, false, OptionGroup::Developer,
     "write the replay of the first game to FILE instead of the replays folder (also from --stage)",
     [](RunOptions& o, const Values& v, std::string*) {
       o.recordFile = v[0];
       return true;
     }},

    {"--compile-stage", nullptr, "N[b]", 1, false, false, OptionGroup::Tool,
     "convert stgdata/txtstageN[b].txt into stgdata/stageN[b].std",
     [](RunOptions& o, const Values& v, std::string* error) {
       int index;
       bool alert;
       if (!ParseStage(v[0], index, alert)) {
         *error = "--compile-stage needs a stage number 1 to 6, or 1b to 4b, not '" + v[0] + "'";
         return false;
       }
       // The text is kept as typed, because RunTool reads the number and the closing b from it
       // again. Its std::stoi would throw on a text without a leading number, so the check above
       // has to come first.
       o.compileStage = v[0];
       return true;
     }},
    {"--compile-stage-file", nullptr, "IN.txt OUT.std", 2, false, false, OptionGroup::Tool, "convert any stage text",
     [](RunOptions& o, const Values& v, std::string*) {
       o.compileIn = v[0];
       o.compileOut = v[1];
       return true;
     }},
    {"--render-audio", nullptr, "IN OUT.wav [SECONDS]", 2, true, false, OptionGroup::Tool,
     "render a song (.mid) or effect (.wav) through the game's mixer",
     [](RunOptions& o, const Values& v, std::string* error) {
       o.renderAudioIn = v[0];
       o.renderAudioOut = v[1];
       // A third value is there only when ParseOptions took the optional one; without it
       // renderSeconds keeps its default of 0. The text must be used up by strtod, so "10s" is
       // refused. Writing the test as not greater than 0 turns away NaN along with zero and
       // negative numbers.
       if (v.size() > 2) {
         char* end = nullptr;
         o.renderSeconds = std::strtod(v[2].c_str(), &end);
         if (v[2].empty() || *end != '\0' || !(o.renderSeconds > 0)) {
           *error = "--render-audio needs a positive number of seconds, not '" + v[2] + "'";
           return false;
         }
       }
       return true;
     }},
};

// Names must match in full; an abbreviation is not found. The alias is tested for null before the
// comparison, since comparing a string with a null pointer is undefined. The pointer returned
// stays good for the whole run because the table is constant.
const OptionEntry* FindOption(const std::string& name) {
  for (const OptionEntry& entry : kOptions) {
    if (name == entry.name || (entry.alias && name == entry.alias)) return &entry;
  }
  return nullptr;
}

std::string HelpLabel(const OptionEntry& entry) {
  // Gives "-h, --help" for an entry with an alias and "--scale N" for one with a value.
  std::string label = entry.alias ? std::string(entry.alias) + ", " : "";
  label += entry.name;
  if (*entry.values) label += std::string(" ") + entry.values;
  return label;
}

// Both the help and the man page print only the groups listed here, so an entry in a group left
// out of this list would still be parsed but appear in neither.
constexpr OptionGroup kGroups[] = {OptionGroup::Play, OptionGroup::Recording, OptionGroup::Developer,
                                   OptionGroup::Tool};

// roff takes "-" as a hyphen and "\" as an escape; options are written with minus signs.
std::string Roff(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '-') out += "\\-";
    else if (c == '\\') out += "\\e";
    else out += c;
  }
  // A line that begins with a dot or an apostrophe is a request to roff and would vanish from the
  // page. The zero-width \& in front makes it ordinary text. An option name needs no such guard:
  // "--mute" has already become "\-\-mute".
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
  return out;
}

}  // namespace

const std::vector<OptionEntry>& OptionTable() { return kOptions; }

const char* OptionGroupTitle(OptionGroup group) {
  switch (group) {
    case OptionGroup::Play: return "Playing";
    case OptionGroup::Recording: return "Headless runs and recordings";
    case OptionGroup::Developer: return "Developer switches";
    case OptionGroup::Tool: return "Tools (run instead of the game)";
  }
  // Reached only by a value outside the enum. With no default in the switch, a compiler can warn
  // when a new group lacks its title.
  return "";
}

Language ChosenLanguage(const RunOptions& o) {
  if (o.languageGiven) return o.language;
  if (o.platform.headless) return Language::Japanese;
  // getenv returns a null pointer for a variable that is not set, and it is passed on as it is, so
  // LanguageFromLocale has to accept null for each of the three.
  return LanguageFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

std::string VersionText() { return std::string(SOSHOJIN_NAME) + " " + SOSHOJIN_VERSION + " (蒼翔陣)\n"; }

std::string OptionsHelp() {
  std::string text = "Usage: soshojin [options]   (--name=value works as well as --name value)\n";
  for (OptionGroup group : kGroups) {
    text += std::string("\n") + OptionGroupTitle(group) + ":\n";
    for (const OptionEntry& entry : kOptions) {
      if (entry.group != group) continue;
      std::string label = "  " + HelpLabel(entry);
      // Pads the label to column 30: "  --mute" has 8 characters and gets 22 spaces. A label of 30
      // or more would run into its help, so it gets two spaces and its text starts further right.
      label += label.size() < 30 ? std::string(30 - label.size(), ' ') : std::string("  ");
      text += label + entry.help + (entry.headlessOnly ? " (with --headless)" : "") + "\n";
    }
  }
  return text + KeysHelp();
}

std::string KeysHelp() {
  static const std::pair<const char*, const char*> kKeys[] = {
      {"Arrows (d-pad, stick)", "move the ship; move the cursor on the menus"},
      {"X (pad A)", "fire"},
      {"V (pad B)", "release the fan wave"},
      {"Z, C (shoulders)", "narrow, widen the volley"},
      {"Space (pad Start)", "pause a stage; choose and go on elsewhere"},
      {"Return", "choose and go on, as Space"},
      {"Escape", "pause a stage; back to the title from the first stage select"},
      {"F1", "the keys as bound now, and help"},
      {"F3", "change the keys (in the window; written into controls.ini)"},
      {"F4", "music and effects volume"},
      {"F11, Alt+Enter", "fullscreen"},
      {"F12, Print Screen", "screenshot into ~/Pictures/soshojin"},
      {"Ctrl+Q", "quit"},
  };
  std::string text = "\nKeys (the defaults; controls.ini in the configuration folder binds others):\n";
  for (const auto& [key, meaning] : kKeys) {
    std::string label = std::string("  ") + key;
    // The same column as in OptionsHelp, which appends this list, so the two line up; change them
    // together.
    label += label.size() < 30 ? std::string(30 - label.size(), ' ') : std::string("  ");
    text += label + meaning + "\n";
  }
  return text;
}

std::string OptionsManSection() {
  std::string text =
      ".SH OPTIONS\n"
      "Each value may follow its option as the next argument or after an equals sign "
      "(\\fB\\-\\-scale=2\\fR).\n";
  for (OptionGroup group : kGroups) {
    // Appended piece by piece: "literal" + temporary string draws GCC 12's -Wrestrict false
    // alarm in a Release build.
    text.append(".SS ").append(Roff(OptionGroupTitle(group))).append("\n");
    for (const OptionEntry& entry : kOptions) {
      if (entry.group != group) continue;
      // roff takes the line after .TP as the tag and what follows as the indented text. The alias,
      // name and values must therefore stay on one line, and the help must start a new one.
      text += ".TP\n";
      if (entry.alias) text.append("\\fB").append(Roff(entry.alias)).append("\\fR, ");
      text.append("\\fB").append(Roff(entry.name)).append("\\fR");
      if (*entry.values) text.append(" \\fI").append(Roff(entry.values)).append("\\fR");
      text.append("\n").append(Roff(entry.help));
      if (entry.headlessOnly) text += Roff(" (with --headless)");
      // The full stop is added here, after the note on --headless, because the help texts in the
      // table carry none.
      text += ".\n";
    }
  }
  return text;
}

// Options take effect in the order given, so a repeated single-value option keeps its last value,
// while the frame and file options add up. The first argument is the program's own name and is
// skipped.
bool ParseOptions(int argc, char** argv, RunOptions& o, std::string* error) {
  std::vector<const OptionEntry*> headlessOnly;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string name = arg;
    Values values;
    // Only arguments with two dashes are split, and at the first equals sign: "--workdir=/a=b"
    // gives the value "/a=b". "-h=1" stays whole and ends as an unknown option.
    const size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
    if (equals != std::string::npos) {
      name = arg.substr(0, equals);
      values.push_back(arg.substr(equals + 1));
    }
    const OptionEntry* entry = FindOption(name);
    if (!entry) {
      *error = "unknown option '" + name + "' (see --help)";
      return false;
    }
    // "--mute=" is refused as well, since the text after the equals sign is stored as a value even
    // when it is empty.
    if (entry->count == 0 && !values.empty()) {
      *error = "option " + name + " takes no value";
      return false;
    }
    // A value given after an equals sign counts as the first, so "--compile-stage-file=in.txt
    // out.std" takes just one more argument. Required values are taken whatever they start with:
    // "--seed -5" hands "-5" to the entry, whose message then names it.
    while (static_cast<int>(values.size()) < entry->count) {
      if (i + 1 >= argc) {
        *error = "option " + name + " needs " + (entry->count == 1 ? "a value" : "two values") + " (" + entry->values +
                 ")";
        return false;
      }
      values.push_back(argv[++i]);
    }
    // The leading dash decides whether the next argument is a value or an option. After
    // "--render-audio a.mid b.wav", a following "10" is taken as the seconds, while "--mute" is
    // left for the next turn of the loop.
    if (entry->optionalLast && i + 1 < argc && argv[i + 1][0] != '-') values.push_back(argv[++i]);
    if (!entry->apply(o, values, error)) return false;
    if (entry->headlessOnly) headlessOnly.push_back(entry);
  }
  // Checked at the end, so that --headless may come after them.
  for (const OptionEntry* entry : headlessOnly) {
    if (!o.platform.headless) {
      *error = std::string(entry->name) + " works only with --headless";
      return false;
    }
  }
  return true;
}
