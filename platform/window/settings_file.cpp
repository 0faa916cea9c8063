/*
 * Turns settings text into a PlayerSettings and back, strictly: the first line not understood
 * rejects the whole text. Loading reads and parses the file, falling back to the defaults and
 * moving text that does not parse out of the way. Saving makes the folder, formats the values and
 * hands them to the file replacement. Section and setting names must stay the same in
 * ParseSettings and FormatSettings, or a saved file would be rejected at the next load.
 */
#include "platform/window/settings_file.h"

#include <filesystem>
#include <sstream>
#include <system_error>

#include "platform/files/atomic_file.h"
#include "platform/files/whole_file.h"
#include "platform/window/controls.h"

namespace plat {

namespace {

// Dropping \r as well lets a file with Windows line ends parse; a blank line comes back empty.
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

bool Percent(const std::string& v, int* out) {
  // Three digits at most keep stoi from overflowing: "1000" and "-5" stop here, "101" at the range
  // check, "100" passes.
  if (v.empty() || v.size() > 3 || v.find_first_not_of("0123456789") != std::string::npos) return false;
  const int n = std::stoi(v);
  if (n > 100) return false;
  *out = n;
  return true;
}

}  // namespace

std::string SettingsFilePath() { return ConfigFolder() + "/settings.ini"; }

bool ParseSettings(const std::string& text, const std::string& name, PlayerSettings* out, std::string* why) {
  // Filled apart and copied to *out only at the end, so a failure leaves *out untouched. A setting
  // not in the text keeps its default; one given twice takes the last value.
  PlayerSettings s;
  std::istringstream in(text);
  std::string section, line;
  for (int number = 1; std::getline(in, line); ++number) {
    const auto fail = [&](const std::string& cause) {
      *why = name + ":" + std::to_string(number) + ": " + cause;
      return false;
    };
    // A # starts a comment anywhere, even after a value; without one, find gives npos and substr
    // keeps the whole line.
    line = Trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    if (line.front() == '[') {
      if (line != "[sound]" && line != "[window]") return fail("unknown section '" + line + "'");
      section = line;
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string::npos) return fail("not 'NAME = VALUE'");
    const std::string key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
    if (section == "[sound]" && (key == "music" || key == "effects")) {
      if (!Percent(value, key == "music" ? &s.music : &s.effects)) {
        return fail(key + " needs 0 to 100, not '" + value + "'");
      }
    } else if (section == "[window]" && key == "scale") {
      if (value.size() != 1 || value[0] < '0' || value[0] > '8') return fail("scale needs 0 to 8, not '" + value + "'");
      s.scale = value[0] - '0';
    } else if (section == "[window]" && key == "fullscreen") {
      if (value != "yes" && value != "no") return fail("fullscreen needs yes or no, not '" + value + "'");
      s.fullscreen = value == "yes";
    } else {
      return fail("unknown setting '" + key + "'" + (section.empty() ? " outside a section" : " in " + section));
    }
  }
  *out = s;
  return true;
}

// Values go out unchecked: a volume above 100 or a scale above 8 would make the next load reject
// the file.
std::string FormatSettings(const PlayerSettings& s) {
  std::ostringstream out;
  out << "# 蒼翔陣 settings, kept between runs by the game itself.\n"
         "# music, effects: the volumes in percent; scale: the window's, 0 the largest that fits.\n"
         "\n[sound]\nmusic = "
      << s.music << "\neffects = " << s.effects << "\n\n[window]\nscale = " << s.scale
      << "\nfullscreen = " << (s.fullscreen ? "yes" : "no") << "\n";
  return out.str();
}

PlayerSettings LoadSettings(const std::string& path, std::vector<std::string>* warnings) {
  std::string text, cause;
  bool missing = false;
  if (!ReadWholeFile(path, &text, &cause, &missing)) {
    // A file that exists but cannot be read stays where it is, since its text was never judged.
    if (!missing)
      warnings->push_back("cannot read the settings file '" + path + "': " + cause + "; the defaults apply");
    return PlayerSettings();
  }
  PlayerSettings s;
  std::string why;
  if (ParseSettings(text, path, &s, &why)) return s;
  const std::string aside = path + ".damaged";
  std::error_code ec;
  // Once moved, the next start finds no file and stays silent. The error code form does not throw,
  // so a failed move only changes the warning.
  std::filesystem::rename(path, aside, ec);
  warnings->push_back(
      "the settings file is damaged (" + why + "); the defaults apply" +
      (ec ? " (it could not be moved aside: " + ec.message() + ")" : ", the file was kept as '" + aside + "'"));
  return PlayerSettings();
}

bool SaveSettings(const std::string& path, const PlayerSettings& settings, std::string* error) {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  if (ec) {
    *error = "cannot make the folder '" + folder.string() + "': " + ec.message();
    return false;
  }
  return ReplaceFile(path, FormatSettings(settings), error);
}

}  // namespace plat
