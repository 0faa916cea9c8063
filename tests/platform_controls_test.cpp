// The controls file: good lines bind, every bad line warns once with the file and line and
// leaves that key's defaults, and the printed bindings read back as they were.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "platform/window/controls.h"

namespace {

// Checks the controls parser by feeding it text and reading back the printed bindings. Parse wraps
// a string as a stream under the name controls.ini, so warnings carry that name, and PrintedLine
// picks one key's line out of what FormatControls prints. Comparing printed text lets a test
// compare whole sets of bindings without building them by hand. Only the cases about missing
// files, folders, pipes and links go through LoadControls and the real file system. Callers pass
// their own warnings vector, which tells them how many complaints the text caused.
plat::Controls Parse(const std::string& text, std::vector<std::string>* warnings) {
  std::istringstream in(text);
  return plat::ParseControls(in, "controls.ini", warnings);
}

// The line of the printed bindings for one key in one section, e.g. "fire = X".
std::string PrintedLine(const plat::Controls& c, const std::string& section, const std::string& key) {
  // The inner search finds the section title, the outer one the first such key after it, since
  // both sections use the same key names. A missing section gives npos, and a search from npos
  // finds nothing, so the result is "". The newline before the key stops it matching the tail of a
  // longer word. With that newline at 100 and the next at 109, the result is the 8 characters from
  // 101, "fire = X".
  const std::string text = plat::FormatControls(c);
  const size_t at = text.find("\n" + key + " =", text.find("\n[" + section + "]\n"));
  if (at == std::string::npos) return "";
  return text.substr(at + 1, text.find('\n', at + 1) - at - 1);
}

TEST(Controls, AbsentOrEmptyGiveTheDefaults) {
  // One vector serves both the empty text and the missing file, so the single check below covers
  // the two: neither is worth a warning.
  std::vector<std::string> warnings;
  const plat::Controls defaults = plat::DefaultControls();
  const plat::Controls empty = Parse("", &warnings);
  EXPECT_EQ(plat::FormatControls(empty), plat::FormatControls(defaults));
  EXPECT_EQ(plat::FormatControls(plat::LoadControls("/nonexistent/controls.ini", &warnings)),
            plat::FormatControls(defaults));
  EXPECT_TRUE(warnings.empty());
  const struct {
    const char* section;
    const char* line;
  } lines[] = {{"keyboard", "left = Left"},
               {"keyboard", "fire = X"},
               {"keyboard", "fan = V"},
               {"keyboard", "narrow = Z"},
               {"keyboard", "widen = C"},
               {"keyboard", "pause = Space"},
               {"gamepad", "fire = a"},
               {"gamepad", "fan = b"},
               {"gamepad", "narrow = leftshoulder"},
               {"gamepad", "widen = rightshoulder"},
               {"gamepad", "pause = start"},
               {"gamepad", "up = dpup"}};
  for (const auto& l : lines) {
    const std::string line = l.line;
    // The key is whatever stands before the first space: "left = Left" looks up "left" and expects
    // the whole line back.
    EXPECT_EQ(PrintedLine(defaults, l.section, line.substr(0, line.find(' '))), line) << l.section;
  }
}

TEST(Controls, AControlsFileThatIsNoFileWarnsOnceAndNeverBlocks) {
  namespace fs = std::filesystem;
  // The process id in the name keeps test processes running at the same time out of each other's
  // folder.
  const fs::path dir = fs::temp_directory_path() / ("soshojin_controls_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "controls.ini";
  const struct {
    const char* what;
    const char* cause;
  } cases[] = {{"folder", "folder"}, {"named pipe", "named pipe"}, {"link loop", "loop of symbolic links"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the previous round left under this name, be it a folder or a pipe; a link is
    // removed itself, not followed.
    fs::remove_all(file);
    fs::remove(dir / "other");
    if (std::string(c.what) == "folder") fs::create_directories(file);
    if (std::string(c.what) == "named pipe") {
      // Opening a pipe for reading normally waits for a writer, and there is none here, so a
      // loader that simply opened the path would hang the test rather than fail it.
      ASSERT_EQ(::mkfifo(file.string().c_str(), 0644), 0);
    }
    if (std::string(c.what) == "link loop") {
      // Relative link targets are resolved from the link's own folder, so controls.ini leads to
      // other and other back to controls.ini.
      fs::create_symlink("other", file);
      fs::create_symlink("controls.ini", dir / "other");
    }
    std::vector<std::string> warnings;
    const plat::Controls c2 = plat::LoadControls(file.string(), &warnings);  // must return at once
    EXPECT_EQ(plat::FormatControls(c2), plat::FormatControls(plat::DefaultControls()));
    // Must stop the test on failure, because the next lines index warnings[0].
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(file.string()), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(c.cause), std::string::npos) << warnings[0];
  }
  fs::remove_all(dir);
}

TEST(Controls, GoodLinesBindKeysAndButtonsBySdlNames) {
  std::vector<std::string> warnings;
  // Section titles, game keys and SDL names match in any letter case, and spaces around them are
  // dropped. A # or ; opening a line makes it a comment, but # after the equals sign is a key
  // name. Moving narrow to back leaves leftshoulder, its default, to left alone.
  const plat::Controls c = Parse(
      "# my keys\n"
      "\n"
      "[Keyboard]\n"
      "  FIRE = Return, keypad 0  \n"
      "fan = left shift\n"
      "pause =\n"
      "narrow = #\n"
      "[gamepad]\n"
      "; pads\n"
      "fire = Y, x\n"
      "left = dpleft, leftshoulder\n"
      "narrow = back\n",
      &warnings);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty vector.
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  EXPECT_EQ(PrintedLine(c, "keyboard", "fire"), "fire = Return, Keypad 0");
  EXPECT_EQ(PrintedLine(c, "keyboard", "fan"), "fan = Left Shift");
  EXPECT_EQ(PrintedLine(c, "keyboard", "pause"), "pause =") << "an empty list binds nothing";
  EXPECT_EQ(PrintedLine(c, "keyboard", "narrow"), "narrow = #");
  EXPECT_EQ(PrintedLine(c, "keyboard", "left"), "left = Left") << "a key not named keeps its default";
  EXPECT_EQ(PrintedLine(c, "gamepad", "fire"), "fire = y, x");
  EXPECT_EQ(PrintedLine(c, "gamepad", "left"), "left = dpleft, leftshoulder");
  EXPECT_EQ(PrintedLine(c, "gamepad", "pause"), "pause = start");
  // What is printed reads back as the same bindings.
  std::vector<std::string> again;
  EXPECT_EQ(plat::FormatControls(Parse(plat::FormatControls(c), &again)), plat::FormatControls(c));
  EXPECT_TRUE(again.empty());
}

// A known game key with a bad name falls back to its defaults even if an earlier line bound it:
// Return followed by Enterr ends as X. A line with a NUL byte is skipped instead, so the earlier
// Return stays. One bad name drops the whole list. Under a bad section title the lines that follow
// are passed over silently, which keeps the count at one.
TEST(Controls, ABadLineWarnsOnceAndKeepsThatKeysDefaults) {
  using namespace std::string_literals;
  const struct {
    // A std::string, since a plain literal would end at its first NUL; the s suffix on those rows
    // keeps the full length.
    std::string text;
    int line;
    const char* cause;
    const char* section;
    const char* key;
    const char* printed;  // that key's line afterwards
  } cases[] = {
      {"[keyboard]\nfire = Return\0Y\n"s, 2, "NUL byte", "keyboard", "fire", "fire = X"},
      {"[keyboard]\nfire = Return\nfire = X\0Y\n"s, 3, "NUL byte", "keyboard", "fire", "fire = Return"},
      {"[keyboard]\nfire = Return\nfire = Enterr\n", 3, "unknown key 'Enterr'", "keyboard", "fire", "fire = X"},
      {"[keyboard]\nfire = Return, Nope, X\n", 2, "unknown key 'Nope'", "keyboard", "fire", "fire = X"},
      {"[gamepad]\nfan = triangle\n", 2, "unknown pad button 'triangle'", "gamepad", "fan", "fan = b"},
      {"[keyboard]\nwiden = C,,V\n", 2, "an empty name", "keyboard", "widen", "widen = C"},
      {"[keyboard]\nwiden = V,\n", 2, "an empty name", "keyboard", "widen", "widen = C"},
      {"[keyboard]\njump = Space\n", 2, "unknown game key 'jump'", "keyboard", "pause", "pause = Space"},
      {"[keyboard]\nfire Return\n", 2, "is not 'KEY = NAME", "keyboard", "fire", "fire = X"},
      {"fire = Return\n", 1, "comes before [keyboard]", "keyboard", "fire", "fire = X"},
      {"[mouse]\nfire = Return\n", 1, "unknown section [mouse]", "keyboard", "fire", "fire = X"},
      {"[keyboard\nfire = Return\n", 1, "not a section title", "keyboard", "fire", "fire = X"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> warnings;
    const plat::Controls controls = Parse(c.text, &warnings);
    ASSERT_EQ(warnings.size(), 1u) << c.text;
    // rfind from position 0 can match only at the start, so this tests the prefix; line numbers
    // count from 1.
    EXPECT_EQ(warnings[0].rfind("controls.ini:" + std::to_string(c.line) + ": ", 0), 0u) << warnings[0];
    EXPECT_NE(warnings[0].find(c.cause), std::string::npos) << warnings[0];
    EXPECT_EQ(PrintedLine(controls, c.section, c.key), c.printed) << c.text;
  }
  // The other keys of a file with a bad line keep what it gives them.
  std::vector<std::string> warnings;
  const plat::Controls mixed = Parse("[keyboard]\nfire = Return\nfan = ???\nwiden = B\n", &warnings);
  EXPECT_EQ(warnings.size(), 1u);
  EXPECT_EQ(PrintedLine(mixed, "keyboard", "fire"), "fire = Return");
  EXPECT_EQ(PrintedLine(mixed, "keyboard", "fan"), "fan = V");
  EXPECT_EQ(PrintedLine(mixed, "keyboard", "widen"), "widen = B");
}

TEST(Controls, ManyBadLinesGiveTheFirstFewShortenedThenTheirCount) {
  std::string text = "[keyboard]\n";
  for (int i = 0; i < 60000; ++i) text += std::string(500, 'q') + "\n";
  std::vector<std::string> warnings;
  Parse(text, &warnings);
  ASSERT_EQ(warnings.size(), 6u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(warnings[i].rfind("controls.ini:" + std::to_string(i + 2) + ": ", 0), 0u) << warnings[i];
    // The offending line is 500 characters long, so it must have been cut to fit.
    EXPECT_LT(warnings[i].size(), 160u) << warnings[i];
  }
  EXPECT_EQ(warnings[5], "controls.ini: 59995 more warnings not shown");
}

// Conflicts are judged on the final bindings, defaults included: narrow = a clashes with fire's
// default a. They therefore carry the file name but no line number. Left and up may share a key,
// as a diagonal does. A key bound to nine game keys still gives one warning, naming them all.
TEST(Controls, AKeyBoundToGameKeysThatWorkAgainstEachOtherWarnsOnce) {
  const struct {
    const char* text;
    const char* says;  // "" for no warning
  } cases[] = {
      {"[keyboard]\nfire = X\npause = X\n", "the key 'X' is bound to fire and pause"},
      {"[keyboard]\nleft = A\nright = A\n", "the key 'A' is bound to left and right"},
      {"[gamepad]\nnarrow = a\n", "the pad button 'a' is bound to fire and narrow"},
      {"[keyboard]\nleft = Left, Keypad 7\nup = Up, Keypad 7\n", ""},
      {"[keyboard]\nleft = Q\nright = Q\nup = Q\ndown = Q\nfire = Q\nfan = Q\nnarrow = Q\nwiden = Q\npause = Q\n",
       "the key 'Q' is bound to left, right, up, down, fire, fan, narrow, widen and pause"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> warnings;
    Parse(c.text, &warnings);
    if (*c.says == '\0') {
      EXPECT_TRUE(warnings.empty()) << warnings.front();
      continue;
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].rfind(std::string("controls.ini: ") + c.says, 0), 0u) << warnings[0];
  }
}

// The bindings written back into the player's file: the lines of the game keys replaced in
// their sections, the player's comments and everything else as it was.
TEST(Controls, WrittenBackTheFileKeepsItsCommentsAndGainsWhatItLacked) {
  std::vector<std::string> warnings;
  // Differs from the file text below in left and fire, and adds a pad binding for which that text
  // has no section.
  plat::Controls c = Parse("[keyboard]\nleft = K\nfire = X, Return\n[gamepad]\nfire = y\n", &warnings);
  ASSERT_TRUE(warnings.empty());
  const std::string mine = "# my keys\n[keyboard]\n# the left hand\nleft = A\n; was A\nfire = X\n\n# the end\n";
  const std::string text = plat::UpdateControlsText(mine, c);
  // The middle piece spans the replaced line and both neighbours, proving that left was changed in
  // place and not appended elsewhere.
  for (const char* kept : {"# my keys\n", "# the left hand\nleft = K\n; was A\n", "\n# the end\n"}) {
    EXPECT_NE(text.find(kept), std::string::npos) << kept << " in\n" << text;
  }
  EXPECT_NE(text.find("fire = X, Return\n"), std::string::npos) << text;
  EXPECT_NE(text.find("right = Right\n"), std::string::npos) << "a game key the file lacked: " << text;
  EXPECT_NE(text.find("\n[gamepad]\n"), std::string::npos) << "a section the file lacked: " << text;
  // Read back, the file binds what was written.
  const plat::Controls back = Parse(text, &warnings);
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  // Compares the bindings themselves, not their printed form.
  EXPECT_EQ(back.keys, c.keys);
  EXPECT_EQ(back.buttons, c.buttons);
  EXPECT_EQ(plat::UpdateControlsText("", c), plat::FormatControls(c)) << "no file: the whole commented file";
}

// Keyboard and pad share one row of marks: fire = start on the pad marks fire and also pause,
// whose default is start. Left and up on one key mark nothing.
TEST(Controls, TheGameKeysWhoseBindingsWorkAgainstEachOtherAreMarked) {
  const struct {
    const char* text;
    std::vector<bool> marked;  // left right up down fire fan narrow widen pause
  } cases[] = {
      {"", {false, false, false, false, false, false, false, false, false}},
      {"[keyboard]\nleft = A\nright = A\n", {true, true, false, false, false, false, false, false, false}},
      {"[keyboard]\nleft = A\nup = A\n", {false, false, false, false, false, false, false, false, false}},
      {"[gamepad]\nfire = start\n", {false, false, false, false, true, false, false, false, true}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> warnings;
    // The warnings are not checked here, since clashing bindings are expected to add some.
    EXPECT_EQ(plat::ConflictingGameKeys(Parse(c.text, &warnings)), c.marked) << c.text;
  }
}

}  // namespace
