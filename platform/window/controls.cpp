// The controls file: an INI file with a [keyboard] and a [gamepad] section, one line per
// game key, "fire = X, Return". Names are SDL's: scancode names for keys (their place on a
// US keyboard, whatever the layout), game controller button names for pads.
#include "platform/window/controls.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <sstream>

#include "platform/core/ascii_text.h"
#include "platform/core/user_folders.h"
#include "platform/files/atomic_file.h"
#include "platform/files/whole_file.h"
#include "platform/platform.h"

namespace plat {

// The position in this table is the game key's index everywhere below: in the key and button
// lists, in the rows of DefaultControls and in the result of ConflictingGameKeys. A reordering
// must be made in DefaultControls too. The names must stay in lower case, since GameKeyIndex
// lowers only the name it is given.
const std::array<GameKey, kGameKeyCount> kGameKeys = {{
    {"left", VK_LEFT, "move left; the cursor left"},
    {"right", VK_RIGHT, "move right; the cursor right"},
    {"up", VK_UP, "move up"},
    {"down", VK_DOWN, "move down"},
    {"fire", VK_X, "fire (X)"},
    {"fan", VK_V, "release the fan wave (V)"},
    {"narrow", VK_Z, "narrow the volley (Z)"},
    {"widen", VK_C, "widen the volley (C)"},
    {"pause", VK_SPACE, "pause a stage; choose and go on elsewhere (Space)"},
}};

namespace {

// None holds until the first title, and a binding there earns a warning. Unknown follows a bad
// title, whose one warning stands for the lines below it.
enum class Section { None, Keyboard, Gamepad, Unknown };

// Ignores ASCII case, so "Fire" gives 4, the index of "fire"; -1 means no such game key.
int GameKeyIndex(const std::string& name) {
  for (int i = 0; i < kGameKeyCount; ++i) {
    if (AsciiLower(name) == kGameKeys[i].name) return i;
  }
  return -1;
}

// One name of a binding list: a scancode or a button, -1 when SDL knows no such name.
int KeyCodeOf(const std::string& name) {
  const SDL_Scancode sc = SDL_GetScancodeFromName(name.c_str());
  return sc == SDL_SCANCODE_UNKNOWN ? -1 : static_cast<int>(sc);
}
int ButtonOf(const std::string& name) {
  // Lowered first because SDL spells its button names in lower case: "DPUp" is looked up as
  // "dpup".
  const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(AsciiLower(name).c_str());
  return b == SDL_CONTROLLER_BUTTON_INVALID ? -1 : static_cast<int>(b);
}

// A piece of the file as a warning quotes it: control bytes shown as '?', and a long piece cut,
// so that a damaged file cannot flood the terminal.
std::string Shown(const std::string& text) {
  // Counted in bytes: a text of 41 bytes shows its first 40 and then the dots.
  constexpr size_t kLongest = 40;
  std::string out;
  for (size_t i = 0; i < text.size() && i < kLongest; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // Bytes from 0x80 up pass unchanged, so UTF-8 text stays readable.
    out += c < 0x20 || c == 0x7f ? '?' : text[i];
  }
  if (text.size() > kLongest) out += "...";
  return out;
}

// The same in quotes, as a warning names a whole line.
std::string Quoted(const std::string& text) {
  std::string out = "'";
  out += Shown(text);
  out += '\'';
  return out;
}

// Two game keys one key or button may hold at once without working against each other: a
// horizontal and a vertical move (a diagonal). Any other pair fights: left against right,
// fire against pause in the menus, narrow against widen.
bool CanShareAKey(int a, int b) {
  // Left with up may share, while left with right, or fire with up, may not. The order of the two
  // arguments does not matter.
  const auto horizontal = [](int k) { return kGameKeys[k].vk == VK_LEFT || kGameKeys[k].vk == VK_RIGHT; };
  const auto vertical = [](int k) { return kGameKeys[k].vk == VK_UP || kGameKeys[k].vk == VK_DOWN; };
  return (horizontal(a) && vertical(b)) || (vertical(a) && horizontal(b));
}

// One warning for each key or button bound to two game keys that work against each other.
void WarnOfConflicts(const Controls& c, const std::function<void(const std::string&)>& warn) {
  for (int section = 0; section < 2; ++section) {
    const auto& bound = section == 0 ? c.keys : c.buttons;
    std::vector<int> codes;
    for (const std::vector<int>& list : bound) codes.insert(codes.end(), list.begin(), list.end());
    // Sorted so that unique can drop repeats, which leaves one pass, and so at most one warning,
    // for each code.
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    for (int code : codes) {
      std::vector<int> holders;
      for (int k = 0; k < kGameKeyCount; ++k) {
        // A game key is listed once even if its own list repeats the code, so "fire = X, X" is no
        // conflict.
        if (std::find(bound[k].begin(), bound[k].end(), code) != bound[k].end()) holders.push_back(k);
      }
      bool conflict = false;
      for (size_t i = 0; i < holders.size(); ++i) {
        // One bad pair is enough. With left, up and down on one key, left goes with either of the
        // others, but up against down makes it a conflict, and the warning names all three.
        for (size_t j = i + 1; j < holders.size(); ++j) conflict = conflict || !CanShareAKey(holders[i], holders[j]);
      }
      if (!conflict) continue;
      const char* name = section == 0
                             ? SDL_GetScancodeName(static_cast<SDL_Scancode>(code))
                             : SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(code));
      std::string keys;
      for (size_t i = 0; i < holders.size(); ++i) {
        // Three holders read "left, up and down": nothing before the first, " and " before the
        // last, a comma before those between.
        keys += (i == 0 ? "" : i + 1 == holders.size() ? " and " : ", ") + std::string(kGameKeys[holders[i]].name);
      }
      warn(std::string(section == 0 ? "the key '" : "the pad button '") + (name ? name : "?") + "' is bound to " +
           keys + ", which work against each other: pressing it does all of them");
    }
  }
}

// "a, b, c" into its names; an empty list binds nothing.
bool SplitNames(const std::string& list, std::vector<std::string>* names) {
  std::stringstream in(list);
  std::string name;
  // Tested before the split, so that "fire =" succeeds with no names and unbinds the key, while a
  // lone comma fails as an empty name.
  if (TrimBlanks(list).empty()) return true;
  while (std::getline(in, name, ',')) {
    name = TrimBlanks(name);
    if (name.empty()) return false;
    names->push_back(name);
  }
  // getline yields no empty piece after a final comma, so "X," would pass the loop as the single
  // name X; the last character is checked to refuse it.
  return !list.empty() && list.back() != ',';
}

}  // namespace

Controls DefaultControls() {
  Controls c;
  // Rows in the order of kGameKeys: the fifth, X, belongs to fire, as button A does in the pad
  // list below.
  c.keys = {{{SDL_SCANCODE_LEFT},
             {SDL_SCANCODE_RIGHT},
             {SDL_SCANCODE_UP},
             {SDL_SCANCODE_DOWN},
             {SDL_SCANCODE_X},
             {SDL_SCANCODE_V},
             {SDL_SCANCODE_Z},
             {SDL_SCANCODE_C},
             {SDL_SCANCODE_SPACE}}};
  c.buttons = {{{SDL_CONTROLLER_BUTTON_DPAD_LEFT},
                {SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
                {SDL_CONTROLLER_BUTTON_DPAD_UP},
                {SDL_CONTROLLER_BUTTON_DPAD_DOWN},
                {SDL_CONTROLLER_BUTTON_A},
                {SDL_CONTROLLER_BUTTON_B},
                {SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
                {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
                {SDL_CONTROLLER_BUTTON_START}}};
  return c;
}

// Starts from the defaults and changes only the game keys that the file names, so an empty file
// gives the default controls. A faulty line costs a warning and reading goes on. Warnings are
// appended to the caller's list, with the given name in front.
Controls ParseControls(std::istream& in, const std::string& name, std::vector<std::string>* warnings) {
  const Controls defaults = DefaultControls();
  Controls c = defaults;
  Section section = Section::None;
  std::string line;
  int number = 0;
  // The first few warnings are given whole; the rest only counted.
  constexpr size_t kWarningsShown = 5;
  // Shared by the line warnings and the conflict warnings, so eight in all give five messages and
  // then "3 more warnings not shown".
  size_t shown = 0, unshown = 0;
  const auto note = [&](const std::string& message) {
    if (shown < kWarningsShown) {
      warnings->push_back(message);
      ++shown;
    } else {
      ++unshown;
    }
  };
  const auto warn = [&](const std::string& cause) { note(name + ":" + std::to_string(number) + ": " + cause); };
  while (std::getline(in, line)) {
    ++number;
    // Comments are whole lines: "#" is also the name of a key.
    line = TrimBlanks(line);
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    if (line.find('\0') != std::string::npos) {
      // A name read up to its NUL would bind a key the line does not say.
      warn(Quoted(line) + " holds a NUL byte; the line is skipped");
      continue;
    }
    if (line.front() == '[') {
      // Case and inner blanks are ignored, so "[ Keyboard ]" gives "keyboard". Without a closing
      // bracket the rest of the line is taken, but the next test then rejects it before the title
      // is used.
      const std::string title = AsciiLower(TrimBlanks(line.substr(1, line.find(']') - 1)));
      if (line.back() != ']') {
        section = Section::Unknown;
        warn(Quoted(line) + " is not a section title such as [keyboard]; its lines are skipped");
      } else if (title == "keyboard") {
        section = Section::Keyboard;
      } else if (title == "gamepad") {
        section = Section::Gamepad;
      } else {
        section = Section::Unknown;
        warn("unknown section [" + Shown(title) + "] (there are [keyboard] and [gamepad]); its lines are skipped");
      }
      continue;
    }
    if (section == Section::Unknown) continue;
    // Split at the first '=', so that a later one can be a key's name: "widen = =" binds the key
    // called "=".
    const size_t eq = line.find('=');
    if (eq == std::string::npos) {
      warn(Quoted(line) + " is not 'KEY = NAME, NAME...'; the line is skipped");
      continue;
    }
    const std::string keyName = TrimBlanks(line.substr(0, eq));
    const int key = GameKeyIndex(keyName);
    if (key < 0) {
      warn("unknown game key '" + Shown(keyName) +
           "' (there are left, right, up, down, fire, fan, narrow, widen, pause); the line is skipped");
      continue;
    }
    if (section == Section::None) {
      warn("'" + keyName + "' comes before [keyboard] or [gamepad]; the line is skipped");
      continue;
    }
    const bool keyboard = section == Section::Keyboard;
    // A reference into the result: assigning to it below changes the controls that are returned.
    std::vector<int>& bound = keyboard ? c.keys[key] : c.buttons[key];
    const std::vector<int>& fallback = keyboard ? defaults.keys[key] : defaults.buttons[key];
    std::vector<std::string> names;
    if (!SplitNames(line.substr(eq + 1), &names)) {
      warn("an empty name in the list for '" + keyName + "'; " + keyName + " keeps its default");
      // Set back explicitly, because an earlier line for the same game key may already have
      // replaced the default.
      bound = fallback;
      continue;
    }
    // Collected apart from the live binding, so that one unknown name rejects the whole list:
    // "fire = X, Foo" leaves fire on its default keys rather than on X alone.
    std::vector<int> codes;
    std::string unknown;
    for (const std::string& n : names) {
      const int code = keyboard ? KeyCodeOf(n) : ButtonOf(n);
      if (code < 0) {
        unknown = n;
        break;
      }
      codes.push_back(code);
    }
    if (!unknown.empty()) {
      warn(std::string(keyboard ? "unknown key '" : "unknown pad button '") + Shown(unknown) + "'; " + keyName +
           " keeps its default");
      bound = fallback;
      continue;
    }
    // Replaces rather than adds: of two valid lines for one game key in a section, the later one
    // counts.
    bound = codes;
  }
  // Checked only after the last line, since a later line can still create or remove a conflict.
  // These messages carry no line number, as a conflict may come from several lines.
  WarnOfConflicts(c, [&](const std::string& cause) { note(name + ": " + cause); });
  if (unshown > 0) {
    warnings->push_back(name + ": " + std::to_string(unshown) + " more warning" + (unshown == 1 ? "" : "s") +
                        " not shown");
  }
  return c;
}

Controls LoadControls(const std::string& path, std::vector<std::string>* warnings) {
  // Read through the shared reader, so a folder or a named pipe there is refused, not waited on.
  std::string text, cause;
  // Tells an absent file, which quietly means the defaults, from one that could not be read, which
  // also earns a warning.
  bool missing = false;
  if (!ReadWholeFile(path, &text, &cause, &missing)) {
    if (missing) return DefaultControls();
    warnings->push_back("cannot read the controls file '" + path + "': " + cause + "; the default controls apply");
    return DefaultControls();
  }
  // The file is the player's: whatever goes wrong in reading it leaves the defaults, never
  // the end of the game.
  try {
    std::istringstream in(text);
    return ParseControls(in, path, warnings);
  } catch (const std::exception& e) {
    warnings->push_back("cannot read the controls file '" + path + "' (" + e.what() + "); the default controls apply");
    return DefaultControls();
  }
}

// Writes a complete file: help text, then both sections with a line for each game key. A key
// without bindings still gets its "name =" line, because ParseControls would give a key left out
// its default instead of nothing.
std::string FormatControls(const Controls& controls) {
  std::ostringstream out;
  out << "# 蒼翔陣 controls: one line per game key, \"KEY = NAME, NAME, ...\"; an empty list binds nothing.\n"
         "# [keyboard] names SDL scancodes: the key's place on a US keyboard, whatever the layout.\n"
         "# [gamepad] names SDL game controller buttons: a (south), b (east), x, y, back, guide,\n"
         "# start, leftstick, rightstick, leftshoulder, rightshoulder, dpup, dpdown, dpleft, dpright.\n"
         "# The left stick always moves like the arrows. Escape pauses a stage, Ctrl+Q quits.\n"
         "#\n";
  for (const GameKey& key : kGameKeys) out << "# " << key.name << ": " << key.meaning << "\n";
  for (int section = 0; section < 2; ++section) {
    out << (section == 0 ? "\n[keyboard]\n" : "\n[gamepad]\n");
    for (int i = 0; i < kGameKeyCount; ++i) {
      out << kGameKeys[i].name << " =";
      const std::vector<int>& codes = section == 0 ? controls.keys[i] : controls.buttons[i];
      for (size_t k = 0; k < codes.size(); ++k) {
        const char* n = section == 0
                            ? SDL_GetScancodeName(static_cast<SDL_Scancode>(codes[k]))
                            : SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(codes[k]));
        out << (k == 0 ? " " : ", ") << (n ? n : "");
      }
      out << "\n";
    }
  }
  return out.str();
}

// Takes an index into kGameKeys, not a VK code. Keys come first, then the pad buttons after a
// slash, as in "X / a"; codes for which SDL has no name are left out.
std::string BindingNames(const Controls& controls, int gameKey) {
  std::string out;
  for (int sc : controls.keys[static_cast<size_t>(gameKey)]) {
    const char* n = SDL_GetScancodeName(static_cast<SDL_Scancode>(sc));
    if (n != nullptr && *n != '\0') out += (out.empty() ? "" : ", ") + std::string(n);
  }
  std::string pad;
  for (int b : controls.buttons[static_cast<size_t>(gameKey)]) {
    const char* n = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b));
    if (n != nullptr && *n != '\0') pad += (pad.empty() ? "" : ", ") + std::string(n);
  }
  return pad.empty() ? out : out + " / " + pad;
}

std::string ConfigFolder() { return UserConfigFolder(); }

std::string ControlsFilePath() { return ConfigFolder() + "/controls.ini"; }

namespace {
// Section 0 is the keyboard and 1 the gamepad. The line has the form FormatControls writes,
// without its line break, which the callers add.
std::string BindingLine(const Controls& controls, int section, int gameKey) {
  std::string line = std::string(kGameKeys[gameKey].name) + " =";
  const std::vector<int>& codes = section == 0 ? controls.keys[gameKey] : controls.buttons[gameKey];
  for (size_t k = 0; k < codes.size(); ++k) {
    const char* n = section == 0
                        ? SDL_GetScancodeName(static_cast<SDL_Scancode>(codes[k]))
                        : SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(codes[k]));
    line += (k == 0 ? " " : ", ") + std::string(n ? n : "");
  }
  return line;
}
}  // namespace

// Rewrites the bindings inside the player's own text, so that comments, blank lines and foreign
// sections survive. Text with nothing but blanks is replaced by the full file of FormatControls.
std::string UpdateControlsText(const std::string& text, const Controls& controls) {
  if (TrimBlanks(text).empty()) return FormatControls(controls);
  std::istringstream in(text);
  std::string out, line;
  int section = -1;  // 0 keyboard, 1 gamepad, -1 another or none
  // Which bindings are already in the output, by section and game key, and which of the two
  // sections have had a title.
  std::array<std::array<bool, kGameKeyCount>, 2> written{};
  std::array<bool, 2> seen{};
  // The bindings a section did not list go at its end.
  const auto closeSection = [&] {
    if (section < 0) return;
    for (int k = 0; k < kGameKeyCount; ++k) {
      if (!written[section][k]) out += BindingLine(controls, section, k) + "\n";
    }
    // Marks the whole section as done. If its title comes again further down, binding lines there
    // are dropped as repeats, and closing it a second time adds nothing.
    written[section].fill(true);
  };
  while (std::getline(in, line)) {
    const std::string bare = TrimBlanks(line);  // comments fill whole lines; '#' may be a key's name
    if (!bare.empty() && bare.front() == '[') {
      // Must run before the section changes, so that missing bindings land above the new title and
      // not below it.
      closeSection();
      const std::string name = AsciiLower(bare);
      section = name == "[keyboard]" ? 0 : name == "[gamepad]" ? 1 : -1;
      if (section >= 0) seen[section] = true;
      out += line + "\n";
      continue;
    }
    const size_t eq = bare.find('=');
    // Outside the two known sections the key stays -1, so a "fire = ..." line there is copied and
    // not rewritten. A commented "# fire = X" is kept too, since "# fire" is no game key.
    const int key = section >= 0 && eq != std::string::npos ? GameKeyIndex(TrimBlanks(bare.substr(0, eq))) : -1;
    if (key < 0 || written[section][key]) {
      // A game key met again in its section is dropped here: its first line already holds the new
      // binding.
      if (key < 0) out += line + "\n";  // comments, blank lines, anything else: as they were
      continue;
    }
    written[section][key] = true;
    out += BindingLine(controls, section, key) + "\n";
  }
  // The last section has no title after it to close it.
  closeSection();
  for (int s = 0; s < 2; ++s) {
    if (seen[s]) continue;
    out += s == 0 ? "\n[keyboard]\n" : "\n[gamepad]\n";
    for (int k = 0; k < kGameKeyCount; ++k) out += BindingLine(controls, s, k) + "\n";
  }
  return out;
}

// Merges into the text now on disk instead of writing from scratch, to keep what the player added.
// A missing file is accepted, but one that exists and cannot be read stops the save, so that its
// contents are not replaced unseen.
bool SaveControls(const std::string& path, const Controls& controls, std::string* error) {
  std::string text, cause;
  bool missing = false;
  if (!ReadWholeFile(path, &text, &cause, &missing) && !missing) {
    *error = "cannot read the controls file '" + path + "': " + cause;
    return false;
  }
  std::error_code ec;
  // A folder that already exists is no error here, and the error code form reports failure without
  // throwing.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  if (ec) {
    *error = "cannot make the folder of '" + path + "': " + ec.message();
    return false;
  }
  return ReplaceFile(path, UpdateControlsText(text, controls), error);
}

// Marks game keys by their index in kGameKeys, pair by pair. With left, up and down on one key,
// only up and down are marked, whereas WarnOfConflicts names all three.
std::vector<bool> ConflictingGameKeys(const Controls& controls) {
  std::vector<bool> out(kGameKeyCount, false);
  // Keys and buttons are compared apart because scancodes and button numbers overlap: equal
  // numbers in the two lists mean different things. A clash in either marks the same result.
  for (int section = 0; section < 2; ++section) {
    const auto& bound = section == 0 ? controls.keys : controls.buttons;
    for (int a = 0; a < kGameKeyCount; ++a) {
      for (int b = a + 1; b < kGameKeyCount; ++b) {
        if (CanShareAKey(a, b)) continue;
        for (int code : bound[a]) {
          if (std::find(bound[b].begin(), bound[b].end(), code) != bound[b].end()) out[a] = out[b] = true;
        }
      }
    }
  }
  return out;
}

}  // namespace plat
