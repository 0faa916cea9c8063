// Whole games played headless. The first two run in this process: a player's keys chosen
// frame by frame from the screen in front of them, until the game reaches what the test waits
// for, so a run costs what its frames cost. The autopilot's whole game runs the binary once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "app/driver.h"
#include "app/startup.h"
#include "data_test_support.h"
#include "platform/platform.h"
#include "shell/dev_hooks.h"
#include "shell/game_state.h"
#include "shell/input.h"
#include "shell/program_end.h"

namespace {

namespace fs = std::filesystem;

double Field(const std::string& json, const std::string& name) {
  size_t at = json.find("\"" + name + "\": ");
  if (at == std::string::npos) return -1e9;
  return std::atof(json.c_str() + at + name.size() + 4);
}

// The six numbers of a table field such as "stageState": [0,0,...].
std::vector<long> Table(const std::string& json, const std::string& name) {
  std::vector<long> out;
  size_t at = json.find("\"" + name + "\": [");
  if (at == std::string::npos) return out;
  const char* p = json.c_str() + at + name.size() + 5;
  while (*p && *p != ']') {
    char* end;
    out.push_back(std::strtol(p, &end, 10));
    p = *end == ',' ? end + 1 : end;
  }
  return out;
}

bool StageLoaded(const GameState& g) { return !g.enemyPos.empty(); }

// Whether a stage is being played (not the title, the stage select or a stage that is over).
bool StagePlaying(const GameState& g) {
  if (!StageLoaded(g) || g.scrollY == -1) return false;
  // After the last ship the stage whitens out (the wipe runs from 1 to 400) and must not be
  // paused; once white, and on the title until the new game, no ships are held.
  const bool lost = g.lives == 0 && (g.wipeStep == 0 || g.wipeStep == 400);
  const bool over = lost || (g.wipeStep == 400 && g.bossHp == 0);
  return !over;
}

struct Reached {};  // thrown from the frame hook once the test has seen what it waits for

class WholeGame : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "soshojin_game_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    plat::Config config;
    config.headless = true;
    config.mute = true;
    config.seedGiven = true;
    config.seed = 7;
    config.dataDir = SOSHOJIN_DATA_DIR;
    config.workDir = dir.string();
    config.mciLogFile = (dir / "mci.log").string();
    std::string error;
    ASSERT_TRUE(plat::Init(config, &error)) << error;
    g = std::make_unique<GameState>();
    FormLoad(*g);
  }
  void TearDown() override {
    SetKeySource(nullptr);
    plat::SetFrameHook(nullptr);
    TheDevHooks() = DevHooks{};
    plat::Shutdown();
    fs::remove_all(dir);
  }

  // The keys a player holds on this frame: in a stage, fire while sweeping left and right
  // under the guard and the enemies (or, when not fighting, fly up into the enemies once the
  // stage scrolls); on every other screen Space pressed briefly now and then.
  bool PlayerHolds(int vk, bool fight) const {
    const long long frame = plat::FrameCount();
    if (StagePlaying(*g)) {
      if (!fight && !InGatePhase(*g)) return vk == plat::VK_UP;
      if (vk == plat::VK_X) return true;
      return vk == ((frame / 40) % 2 ? plat::VK_LEFT : plat::VK_RIGHT);
    }
    return vk == plat::VK_SPACE && frame % 150 < 8;
  }

  // Plays from the title until `done` holds after a frame, or fails after `limit` frames.
  void Play(bool fight, long limit, const std::function<bool(const GameState&)>& done) {
    SetKeySource([this, fight](int vk) { return PlayerHolds(vk, fight); });
    bool reached = false;
    plat::SetFrameHook([&](long long frame) {
      if (done(*g)) {
        reached = true;
        throw Reached{};
      }
      if (frame >= limit) throw Reached{};
    });
    try {
      RunScreens(*g, Screen::Title);
    } catch (const Reached&) {
    } catch (const ProgramEnd&) {}
    plat::SetFrameHook(nullptr);
    SetKeySource(nullptr);
    EXPECT_TRUE(reached) << "the game did not get there within " << limit << " frames";
  }

  std::string MediaLog() {
    plat::Shutdown();  // closes the log
    return datatest::ReadFile(dir / "mci.log");
  }

  fs::path dir;
  std::unique_ptr<GameState> g;
};

}  // namespace

TEST_F(WholeGame, FromTheTitleThroughAClearedStageBackToTheStageSelect) {
  TheDevHooks().shipInvulnerable = true;
  Play(true, 40000, [](const GameState& st) {
    return StageLoaded(st) && st.scrollY == -1 && st.stagesCleared == 1 && st.stageState[0] == 3;
  });
  EXPECT_GT(g->score, 0);
  // The run passed through the title, the stage select, the stage and back.
  std::string log = MediaLog();
  size_t title = log.find("close BGM");
  size_t select = log.find("open midi/sselect.mid alias BGM");
  size_t stage = log.find("open midi/stage1.mid alias BGM");
  size_t back = log.find("open midi/sselect.mid alias BGM", stage);
  EXPECT_LT(title, select);
  EXPECT_LT(select, stage);
  EXPECT_NE(stage, std::string::npos);
  EXPECT_NE(back, std::string::npos);
}

TEST_F(WholeGame, GameOverEntersTheScoreAndReturnsToTheTitle) {
  bool lost = false;
  int32_t score = -1;
  Play(false, 30000, [&](const GameState& st) {
    // Game over: all ships lost, then a new game's reset by the title (lives back to 5).
    if (StageLoaded(st) && st.lives == 0) {
      lost = true;
      score = st.score;
    }
    return lost && st.lives == 5 && st.stagesCleared == 0;
  });
  ASSERT_TRUE(lost);
  const int32_t entry = 100000 + score;  // no stage cleared: stage digit 1
  if (score > 0) {
    EXPECT_NE(std::find(g->highScores.begin(), g->highScores.end(), entry), g->highScores.end()) << "score " << score;
  }
  // The table was written: the file holds ten lines.
  std::string file = datatest::ReadFile(dir / "hscore.hsc");
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 10);
  EXPECT_NE(MediaLog().find("close BGM"), std::string::npos);
}

// The autopilot plays a whole game from the title: the five ring stages one after another,
// the game-clear ending with the result ranked and saved, and the title again.
TEST_F(WholeGame, TheAutopilotPlaysThroughTheGameClearEndingBackToTheTitle) {
  // The ending shows for about 700 frames: states closer together than that always see it.
  const long every = 500, limit = 90000;  // a whole game takes about 73000 frames here
  std::string cmd = std::string("\"") + SOSHOJIN_BINARY + "\" --headless --mute --seed 3 --autopilot --invulnerable" +
                    " --frames " + std::to_string(limit) + " --workdir \"" + dir.string() + "\"";
  for (long f = every; f <= limit; f += every) {
    cmd += " --state " + std::to_string(f) + ":\"" + (dir / (std::to_string(f) + ".json")).string() + "\"";
  }
  cmd += " > \"" + (dir / "run.log").string() + "\" 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << datatest::ReadFile(dir / "run.log");
  long endingDue = -1, backAtTitle = -1;
  std::string atEnding;
  for (long f = every; f <= limit && backAtTitle < 0; f += every) {
    std::string s = datatest::ReadFile(dir / (std::to_string(f) + ".json"));
    ASSERT_FALSE(s.empty()) << "no state after frame " << f;
    if (endingDue < 0 && Field(s, "endingKind") == 1) {
      endingDue = f;
      atEnding = s;
    }
    if (endingDue > 0 && Field(s, "endingKind") == 0) backAtTitle = f;  // the new game's reset
  }
  ASSERT_GT(endingDue, 0) << "the game-clear ending never came";
  EXPECT_EQ(Field(atEnding, "stagesCleared"), 5);
  EXPECT_EQ(Field(atEnding, "specialAlert"), 0) << "the default offers never raise the alert";
  std::vector<long> states = Table(atEnding, "stageState");
  ASSERT_EQ(states.size(), 6u);
  for (int i = 0; i < 5; ++i) EXPECT_NE(states[i], 0) << "ring stage " << i + 1 << " cleared";
  EXPECT_EQ(states[5], 0) << "the centre stage stays closed";
  ASSERT_GT(backAtTitle, 0) << "the title did not come back after the ending";
  std::string s = datatest::ReadFile(dir / (std::to_string(backAtTitle) + ".json"));
  std::vector<long> table = Table(s, "highScores");
  long entry = 600000 + std::min(static_cast<long>(Field(atEnding, "score")), 99999L);
  EXPECT_NE(std::find(table.begin(), table.end(), entry), table.end()) << "the result is in the table";
}
