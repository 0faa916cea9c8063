// The overlay in headless runs of the game: its keys from a key script, what --shot-window
// shows, and that the game's pictures, states and media commands stay as they were.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data_test_support.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string output;
  std::string shot, window, state, mci;  // the design's picture, the shown one, the state, the commands
  std::vector<fs::path> screenshots;
};

class OverlayRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "soshojin_overlay_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Plays the key script from the start and looks at frame `at`.
  Outcome Run(const std::string& keys, long long at, const std::string& extra = "") {
    static int runs = 0;
    const fs::path run = dir_ / std::to_string(++runs);
    fs::create_directories(run / "pictures");
    datatest::WriteFile(run / "keys.txt", keys);
    const std::string f = std::to_string(at);
    const std::string cmd = "XDG_PICTURES_DIR=\"" + (run / "pictures").string() + "\" \"" + SOSHOJIN_BINARY +
                            "\" --headless --mute --seed 5 --frames " + std::to_string(at + 5) + " --keys \"" +
                            (run / "keys.txt").string() + "\" --shot " + f + ":\"" + (run / "shot.png").string() +
                            "\" --shot-window " + f + ":\"" + (run / "window.png").string() + "\" --state " + f +
                            ":\"" + (run / "state.json").string() + "\" --mci-log \"" + (run / "mci.log").string() +
                            "\" --workdir \"" + run.string() + "\" " + extra + " > \"" + (run / "out.txt").string() +
                            "\" 2>&1";
    const int raw = std::system(cmd.c_str());
    Outcome o;
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    o.output = datatest::ReadFile(run / "out.txt");
    o.shot = datatest::ReadFile(run / "shot.png");
    o.window = datatest::ReadFile(run / "window.png");
    o.state = datatest::ReadFile(run / "state.json");
    o.mci = datatest::ReadFile(run / "mci.log");
    for (const auto& e : fs::directory_iterator(run / "pictures" / "soshojin", ignored_)) o.screenshots.push_back(e);
    return o;
  }

  fs::path dir_;
  std::error_code ignored_;
};

// A tap of each key at its frame, each held three frames.
std::string Taps(const std::vector<std::pair<long long, std::string>>& taps) {
  std::string s;
  for (const auto& [frame, keys] : taps)
    s += std::to_string(frame) + " " + keys + "\n" + std::to_string(frame + 3) + "\n";
  return s;
}

// The title menu is up from about frame 140; Space at 300 starts a game, whose stage select
// is up from about frame 590; Space at 600 starts stage 1, played from about frame 800.
TEST_F(OverlayRun, EachKeyOfTheOverlayDoesItsJobAndLeavesTheGameAsItWas) {
  if (!fs::exists(std::string(SOSHOJIN_DATA_DIR) + "/bmp/chara.bmp")) GTEST_SKIP() << "no generated pictures";
  enum class Shown { Same, Overlay };
  const struct {
    const char* what;
    std::string keys;    // with the overlay's keys
    std::string sameAs;  // the keys of a run the game cannot tell apart from it
    long long at;
    Shown shown;  // the shown picture at `at`: the game's own, or with the overlay
    size_t screenshots;
  } cases[] = {
      {"the title's hint in its first seconds", "", "", 200, Shown::Overlay, 0},
      {"the hint gone after them", "", "", 600, Shown::Same, 0},
      {"F1 opens the help", Taps({{600, "F1"}}), "", 620, Shown::Overlay, 0},
      {"F1 again closes it", Taps({{600, "F1"}, {640, "F1"}}), "", 660, Shown::Same, 0},
      {"Escape closes it too", Taps({{600, "F1"}, {640, "ESCAPE"}}), "", 660, Shown::Same, 0},
      {"the menu's keys do nothing under the help", Taps({{600, "F1"}, {620, "DOWN"}, {630, "SPACE"}, {640, "F1"}}), "",
       660, Shown::Same, 0},
      {"the key that closed it does nothing in the game", Taps({{600, "F1"}, {640, "RETURN"}}), "", 700, Shown::Same,
       0},
      {"F4 opens the volume; the arrows change it", Taps({{600, "F4"}, {620, "LEFT"}, {630, "DOWN"}, {640, "LEFT"}}),
       "", 660, Shown::Overlay, 0},
      {"F3 headless: the keys are changed in the window", Taps({{600, "F3"}}), "", 610, Shown::Overlay, 0},
      {"F12 saves a screenshot and says so", Taps({{600, "F12"}}), "", 610, Shown::Overlay, 1},
      {"Print Screen as well, and the note goes", Taps({{600, "PRINTSCREEN"}}), "", 800, Shown::Same, 1},
      {"F1 in a stage pauses it as Escape does", Taps({{300, "SPACE"}, {600, "SPACE"}, {950, "F1"}, {990, "F1"}}),
       Taps({{300, "SPACE"}, {600, "SPACE"}, {950, "ESCAPE"}}), 1050, Shown::Same, 0},
      {"holding the keys at a stage start: \"release the keys\"", "300 SPACE\n303\n600 SPACE X\n800\n",
       "300 SPACE\n303\n600 SPACE X\n800\n", 750, Shown::Overlay, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome got = Run(c.keys, c.at);
    const Outcome plain = Run(c.sameAs, c.at);
    ASSERT_EQ(got.status, 0) << got.output;
    EXPECT_EQ(got.output, "");
    ASSERT_FALSE(got.shot.empty());
    // The game's picture, state and commands are those of the run without the overlay.
    EXPECT_TRUE(got.shot == plain.shot) << "--shot writes the game's own picture";
    EXPECT_TRUE(got.state == plain.state);
    EXPECT_TRUE(got.mci == plain.mci);
    EXPECT_EQ(got.window == got.shot, c.shown == Shown::Same);
    ASSERT_EQ(got.screenshots.size(), c.screenshots);
    if (c.screenshots == 1) {
      EXPECT_EQ(got.screenshots[0].filename().string().rfind("soshojin-", 0), 0u);
      EXPECT_EQ(got.screenshots[0].extension(), ".png");
    }
  }
}

TEST_F(OverlayRun, AScreenshotThatCannotBeSavedIsNamedWithItsCauseAndTheGameGoesOn) {
  if (!fs::exists(std::string(SOSHOJIN_DATA_DIR) + "/bmp/chara.bmp")) GTEST_SKIP() << "no generated pictures";
  // The pictures folder is a file: no folder can be made in it.
  datatest::WriteFile(dir_ / "file", "x");
  datatest::WriteFile(dir_ / "keys.txt", Taps({{600, "F12"}}));
  const std::string cmd = "XDG_PICTURES_DIR=\"" + (dir_ / "file").string() + "\" \"" + SOSHOJIN_BINARY +
                          "\" --headless --mute --frames 700 --keys \"" + (dir_ / "keys.txt").string() +
                          "\" --workdir \"" + dir_.string() + "\" > \"" + (dir_ / "out.txt").string() + "\" 2>&1";
  const int raw = std::system(cmd.c_str());
  EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 0);
  const std::string out = datatest::ReadFile(dir_ / "out.txt");
  EXPECT_NE(out.find("cannot save the screenshot: cannot make the folder '" + (dir_ / "file").string() + "/soshojin'"),
            std::string::npos)
      << out;
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
}

}  // namespace
