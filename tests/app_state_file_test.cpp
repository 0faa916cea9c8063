// The state file: outside tools read it, so it holds exactly the fields of the game's state
// record, in the record's order. Before the first stage load the per-enemy tables do not exist
// yet and are left out; every other field is there from the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Compared by position as well as by name, so a field added, dropped or moved in the record needs
// the same change here, and a changed total also needs the count in the test below.
const std::vector<std::string> kRecordFields = {
    "loopIndex",      "loopIndex2",      "lifeUpSound",   "stageIndex",      "stageState",    "stagesCleared",
    "reflectWalls",   "sideLineColor",   "bandLineColor", "playerPos",       "playerTilt",    "shieldMax",
    "shield",         "deathTimer",      "shotPos",       "shotAngle",       "shotState",     "shotBounces",
    "shotNext",       "fireCooldown",    "shotSpread",    "spreadFlash",     "energy",        "energyMax",
    "lives",          "nextExtendScore", "invulnerable",  "fanOrigin",       "fanPhase",      "fanStock",
    "fanCharge",      "sparkPos",        "sparkTimer",    "sparkNext",       "scrollY",       "scrollSpeed",
    "gateOpen",       "bossTriggerY",    "bossPos",       "bossHpMax",       "bossDefeated",  "bossDirX",
    "bossHp",         "blinkCounter",    "bossBlastStep", "crashPos",        "crashTimer",    "enemyCount",
    "enemyPos",       "bulletPos",       "bulletAngle",   "bulletState",     "bulletBounces", "bulletNext",
    "bulletSpeed",    "bulletKind",      "enemyHpMax",    "enemyHp",         "enemyBlast",    "enemyPattern",
    "enemyFireTimer", "activeEnemies",   "laserOrigin",   "laserOwner",      "laserAngle",    "laserWidth",
    "laserDuration",  "laserTimer",      "laserNext",     "wipeStep",        "lastHitEnemy",  "loopLast",
    "fpsClock",       "fpsFrames",       "frameStep",     "frameRateMode",   "scratchAngle",  "rungBase",
    "bulletLast",     "scratchPair",     "score",         "stageKillPoints", "saveCount",     "bossTimer",
    "highScores",     "bossWork",        "bossTarget",    "scratchPoint",    "musicPosText",  "musicSeekTo",
    "specialAlert",   "nodeStage",       "selectedNode",  "frameCounter6",   "bulletOutline", "backgroundHatch",
    "endingKind",     "bgmLoop",         "lastFrameTick",
};

// The per-enemy tables, which a stage load creates.
const std::vector<std::string> kEnemyTables = {
    "enemyPos",   "bulletPos",  "bulletAngle", "bulletState", "bulletBounces", "bulletNext",     "bulletSpeed",
    "bulletKind", "enemyHpMax", "enemyHp",     "enemyBlast",  "enemyPattern",  "enemyFireTimer",
};

// Walks the record rather than the table list, so the 86 names left of the 99 keep the record's
// order.
std::vector<std::string> WithoutEnemyTables() {
  std::vector<std::string> names;
  for (const std::string& n : kRecordFields) {
    if (std::find(kEnemyTables.begin(), kEnemyTables.end(), n) == kEnemyTables.end()) names.push_back(n);
  }
  return names;
}

// The names of the top-level fields of a state file, in order.
std::vector<std::string> TopLevelFields(const std::string& json) {
  std::vector<std::string> names;
  // Depth is judged by indentation alone: exactly two spaces, then the quoted name. A nested field
  // is indented further, so a space stands where the quote must be and it is skipped. Names hold
  // only letters and digits.
  static const std::regex field("^  \"([A-Za-z0-9]+)\": ");
  std::istringstream lines(json);
  std::smatch m;
  for (std::string line; std::getline(lines, line);) {
    // The match refers into the current line, so the name is copied out before the next line is
    // read.
    if (std::regex_search(line, m, field)) names.push_back(m[1]);
  }
  return names;
}

class StateFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X's in place, so it needs a writable string, and the directory
    // name can be taken only after the call.
    std::string tmpl = (fs::temp_directory_path() / "soshojin_state_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the game for the given number of frames and returns the state file's text. The same
  // number goes to --frames and --state, so 30 asks for a 30-frame run and a state at 30.
  std::string StateAfter(int frames, const std::string& extra) {
    fs::path state = dir / "state.json";
    std::string cmd = std::string("\"") + SOSHOJIN_BINARY + "\" --headless --mute --seed 1 --frames " +
                      std::to_string(frames) + " --state " + std::to_string(frames) + ":\"" + state.string() +
                      "\" --workdir \"" + dir.string() + "\" " + extra + " > \"" + (dir / "log").string() + "\" 2>&1";
    // EXPECT rather than ASSERT, because an ASSERT cannot be used in a function that returns a
    // value. If no file was written, the stream inserts nothing and the caller gets an empty
    // string.
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(state, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir;
};

TEST_F(StateFile, HoldsExactlyTheRecordsFieldsInOrderBeforeAndAfterAStageLoad) {
  // Guards the expected list itself: an entry lost from it by accident stops the test before the
  // game is run.
  ASSERT_EQ(kRecordFields.size(), 99u);
  const struct {
    const char* what;
    int frames;
    const char* extra;
    std::vector<std::string> fields;
  } cases[] = {
      {"on the title, before any stage", 5, "", WithoutEnemyTables()},
      {"in stage 1, after its load", 30, "--stage 1", kRecordFields},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string json = StateAfter(c.frames, c.extra);
    // Ends the whole test, not just this case, so a run without output is not reported as a long
    // list of absent fields.
    ASSERT_FALSE(json.empty());
    EXPECT_EQ(TopLevelFields(json), c.fields);
  }
}

}  // namespace
