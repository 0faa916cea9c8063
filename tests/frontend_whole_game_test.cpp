// Whole games played headless by scripted keys: the keys are written a stretch at a time,
// each stretch chosen from the state the run had reached, as a player answers the screen
// in front of them. Runs are deterministic, so each longer run replays the shorter one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

double Field(const std::string& json, const std::string& name) {
  size_t at = json.find("\"" + name + "\": ");
  if (at == std::string::npos) return -1e9;
  return std::atof(json.c_str() + at + name.size() + 4);
}

bool HasField(const std::string& json, const std::string& name) {
  return json.find("\"" + name + "\": ") != std::string::npos;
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

enum class Seen { BeforeAnyStage, Session, StagePlaying, StageOver };

Seen ScreenOf(const std::string& s) {
  if (!HasField(s, "enemyPos")) return s.empty() ? Seen::BeforeAnyStage : Seen::Session;
  if (Field(s, "scrollY") == -1) return Seen::Session;
  // After the last ship the stage whitens out (the wipe runs from 1 to 400) and must not be
  // paused; once white, and on the title until the new game, no ships are held.
  double wipe = Field(s, "wipeStep");
  bool lost = Field(s, "lives") == 0 && (wipe == 0 || wipe == 400);
  bool over = lost || (wipe == 400 && Field(s, "bossHp") == 0);
  return over ? Seen::StageOver : Seen::StagePlaying;
}

class WholeGame : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "soshojin_game_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs from the start to `frames` with the script so far; returns the state then.
  std::string RunTo(long frames, const std::string& extra) {
    {
      std::ofstream keys(dir / "keys.txt");
      keys << script;
    }
    std::string state = (dir / "state.json").string();
    fs::remove(state);
    std::string cmd = std::string("\"") + SOSHOJIN_BINARY + "\" --headless --mute --seed 7 --frames " +
                      std::to_string(frames) + " --state " + std::to_string(frames) + ":\"" + state +
                      "\" --shot " + std::to_string(frames) + ":\"" + (dir / "last.png").string() +
                      "\" --keys \"" + (dir / "keys.txt").string() + "\" --mci-log \"" +
                      (dir / "mci.log").string() + "\" --workdir \"" + dir.string() + "\" " + extra + " > \"" +
                      (dir / "run.log").string() + "\" 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << Slurp(dir / "run.log");
    return Slurp(state);
  }

  // Space pressed briefly and released: what every waiting screen asks for.
  void PressSpace(long from) { script += std::to_string(from) + " SPACE\n" + std::to_string(from + 8) + "\n"; }

  // Fires while sweeping left and right under the guard and the enemies.
  void FlyAndFire(long from, long length) {
    for (long f = from; f < from + length; f += 40) {
      script += std::to_string(f) + ((f / 40) % 2 ? " LEFT X\n" : " RIGHT X\n");
    }
  }

  // Plays until `done` holds for the state, choosing each stretch's keys by the screen.
  std::string Play(const std::string& extra, bool fight, long limit, const std::function<bool(const std::string&)>& done) {
    long frame = 0;
    std::string state;
    while (frame < limit) {
      Seen seen = ScreenOf(state);
      long length = seen == Seen::StagePlaying ? 1500 : 150;
      if (seen == Seen::StagePlaying) {
        if (fight || Field(state, "scrollY") == 0) FlyAndFire(frame + 1, length);
        else script += std::to_string(frame + 1) + " UP\n";  // flies into the enemies and lets them win
      } else {
        PressSpace(frame + 1);
      }
      frame += length;
      state = RunTo(frame, extra);
      if (done(state)) return state;
    }
    ADD_FAILURE() << "the game did not get there within " << limit << " frames";
    return state;
  }

  fs::path dir;
  std::string script;
};

}  // namespace

TEST_F(WholeGame, FromTheTitleThroughAClearedStageBackToTheStageSelect) {
  std::string s = Play("--invulnerable", true, 40000, [](const std::string& st) {
    return HasField(st, "enemyPos") && Field(st, "scrollY") == -1 && Field(st, "stagesCleared") == 1 &&
           Table(st, "stageState")[0] == 3;
  });
  EXPECT_GT(Field(s, "score"), 0);
  // The run passed through the title, the stage select, the stage and back.
  std::string log = Slurp(dir / "mci.log");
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
  std::string before;
  std::string s = Play("", false, 30000, [&](const std::string& st) {
    // Game over: all ships lost, then a new game's reset by the title (lives back to 5).
    if (HasField(st, "enemyPos") && Field(st, "lives") == 0) before = st;
    return !before.empty() && Field(st, "lives") == 5 && Field(st, "stagesCleared") == 0;
  });
  ASSERT_FALSE(before.empty());
  long score = static_cast<long>(Field(before, "score"));
  std::vector<long> table = Table(s, "highScores");
  ASSERT_EQ(table.size(), 10u);
  long entry = 100000 + score;  // no stage cleared: stage digit 1
  if (score > 0) {
    EXPECT_NE(std::find(table.begin(), table.end(), entry), table.end()) << "score " << score;
  }
  // The table was written: the file holds ten lines.
  std::string file = Slurp(dir / "hscore.hsc");
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 10);
  EXPECT_NE(Slurp(dir / "mci.log").find("close BGM"), std::string::npos);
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
  ASSERT_EQ(std::system(cmd.c_str()), 0) << Slurp(dir / "run.log");
  long endingDue = -1, backAtTitle = -1;
  std::string atEnding;
  for (long f = every; f <= limit && backAtTitle < 0; f += every) {
    std::string s = Slurp(dir / (std::to_string(f) + ".json"));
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
  std::string s = Slurp(dir / (std::to_string(backAtTitle) + ".json"));
  std::vector<long> table = Table(s, "highScores");
  long entry = 600000 + std::min(static_cast<long>(Field(atEnding, "score")), 99999L);
  EXPECT_NE(std::find(table.begin(), table.end(), entry), table.end()) << "the result is in the table";
}
