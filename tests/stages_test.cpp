// The game's ten stages: each built stage file keeps the stage rules, the set uses every
// ordinary family, the checker refuses stages that break a rule, and the autopilot clears
// every stage within a bounded number of frames.
#include <gtest/gtest.h>
#include <unistd.h>

#include <ostream>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "data/stage_file.h"
#include "stage_check.h"

// Stage names in test output: "stage 3b".
void PrintTo(const StageName& n, std::ostream* os) { *os << n.Text(); }

namespace {

namespace fs = std::filesystem;

// The order matters: the six ordinary stages sit at indices 0 to 5 and the alert variants at 6 to
// 9. The set tests build their stage list in this order, because CheckStageSet pairs stages and
// names by index, and one of them reaches for index 6 as stage 1b.
const std::vector<StageName> kStages = {{1, false}, {2, false}, {3, false}, {4, false}, {5, false},
                                        {6, false}, {1, true},  {2, true},  {3, true},  {4, true}};

// Binary mode keeps the bytes of a stage file unchanged on every platform. A file that cannot be
// opened gives an empty string rather than an error, so callers have to judge emptiness
// themselves.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Gives "3" or "3b". The same text goes into the stage file's name, the --stage argument and the
// name of the parameterised test, so it must stay free of spaces and punctuation.
std::string Suffix(const StageName& n) { return std::to_string(n.number) + (n.alert ? "b" : ""); }

// Parses afresh on each call, so a test may damage its copy without touching another's. A parse
// failure is recorded without stopping the test, since a fatal assertion cannot be used in a
// function that returns a value; the caller then still receives the StageFile.
StageFile Built(const StageName& n) {
  const fs::path p = fs::path(SOSHOJIN_DATA_DIR) / "stgdata" / ("stage" + Suffix(n) + ".std");
  const std::string bytes = Slurp(p);
  StageFile s;
  std::string problem;
  EXPECT_TRUE(ParseStageBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &s, &problem))
      << p << ": " << problem;
  return s;
}

std::string Join(const std::vector<std::string>& v) {
  std::string out;
  for (const std::string& s : v) out += s + "\n";
  return out;
}

TEST(Stages, EveryBuiltStageKeepsTheRules) {
  for (const StageName& n : kStages) {
    StageFile s = Built(n);
    // Ends the whole test at the first stage without records, so the stages after it are not
    // checked in that run.
    ASSERT_FALSE(s.records.empty()) << n.Text();
    // Comparing with an empty list, rather than testing for emptiness, lets a failure show the
    // messages; Join repeats them one to a line.
    EXPECT_EQ(CheckStage(s, n), std::vector<std::string>{}) << Join(CheckStage(s, n));
  }
}

TEST(Stages, TheSetUsesEveryFamilyAndTheAlertVariantsAreHarder) {
  std::vector<StageFile> all;
  for (const StageName& n : kStages) all.push_back(Built(n));
  EXPECT_EQ(CheckStageSet(all, kStages), std::vector<std::string>{}) << Join(CheckStageSet(all, kStages));
}

// Each case breaks one rule of a good stage and names the message the checker must give.
struct Breakage {
  const char* what;
  StageName stage;
  // Edits a freshly built stage in place. Boss, escorts and guns are addressed from the end of the
  // records, because the boss is the last one and its companions stand just before it.
  std::function<void(StageFile&)> breakIt;
  // The text expected straight after the stage's name, hence the leading comma or colon. LAST,
  // LAST-1, LAST-2 and LAST-3 stand for record indices counted back from the end, filled in once
  // the stage is loaded.
  const char* message;
};

TEST(StageChecker, RefusesABrokenStageNamingStageRecordAndRule) {
  const std::vector<Breakage> cases = {
      {"wrong boss",
       {4, false},
       [](StageFile& s) { s.records.back().pattern = 101; },
       ", record LAST: boss: the last record must be boss 103"},
      {"boss too weak for its phases",
       {6, false},
       [](StageFile& s) { s.records.back().strength = 200; },
       ", record LAST: boss: boss 106 needs at least 220"},
      {"record 0 on screen at the gate", {2, false}, [](StageFile& s) { s.records[0].y = 100; }, ", record 0: gate:"},
      {"record 0 a linked turret", {2, false}, [](StageFile& s) { s.records[0].pattern = 27; }, ", record 0: gate:"},
      {"guard outside the gate", {1, true}, [](StageFile& s) { s.bossY = 300; }, ": gate guard: stands at"},
      {"no rebounding walls on stage 3", {3, false}, [](StageFile& s) { s.reflectWalls = 0; }, ": walls:"},
      {"rebounding walls on stage 4", {4, true}, [](StageFile& s) { s.reflectWalls = 1; }, ": walls:"},
      {"desert colours on the sea",
       {2, false},
       [](StageFile& s) { s.sideLineColor = 225 + 256 * 175 + 65536 * 95; },
       ": colours:"},
      {"too short", {1, false}, [](StageFile& s) { s.bossTriggerY = -3000; }, ": length:"},
      {"escort above the screen",
       {1, false},
       [](StageFile& s) { s.records[s.records.size() - 4].y -= 400; },
       ", record LAST-3: escorts: escort of boss 100 stands at height"},
      {"gun position too low",
       {5, false},
       [](StageFile& s) { s.records[s.records.size() - 2].y += 200; },
       ", record LAST-1: escorts: gun position of boss 105"},
      {"gun position under the boss gauge",
       {5, false},
       [](StageFile& s) { s.records[s.records.size() - 3].y -= 15; },
       ", record LAST-2: escorts: gun position of boss 105 stands at height 30"},
      {"guns low enough to open their own lasers",
       {5, false},
       [](StageFile& s) {
         // Y grows downwards, so this lowers both guns by 12, from height 45 to 57, the height the
         // expected message quotes. The case above it raises one gun by 15 instead, which gives
         // its 30.
         s.records[s.records.size() - 3].y += 12;
         s.records[s.records.size() - 2].y += 12;
       },
       ", record LAST-2: boss orders: gun G2 of boss 105: the order for the alternating curtains (125 to 101) is dead: "
       "pattern 26 fires by itself at height 57 and sets its fire timer to 200"},
      {"boss 103 escort that cannot fan",
       {4, false},
       [](StageFile& s) { s.records[s.records.size() - 3].pattern = 3; },
       ", record LAST-2: boss orders: escort of boss 103: the order for the switch between fans of four and three is "
       "dead: it needs an aimed fan (pattern 7 or 9)"},
      {"boss 103 escort whose timer never reaches a hundred",
       {4, true},
       [](StageFile& s) { s.records[s.records.size() - 2].pattern = 6; },
       ", record LAST-1: boss orders: escort of boss 103: the order for the switch between fans of four and three is "
       "dead: pattern 6 counts its fire timer down from 10"},
      {"boss 101 escort that falls out of reach",
       {3, false},
       [](StageFile& s) { s.records[s.records.size() - 3].pattern = 1; },
       ", record LAST-2: boss orders: escort of boss 101: the order for the extra lasers and the new escort that follow "
       "its loss is dead: it needs a pattern that holds its place"},
      {"boss 106 escort the exchange does not wait for",
       {6, false},
       [](StageFile& s) { s.records[s.records.size() - 2].pattern = 5; },
       ", record LAST-1: boss orders: escort of boss 106: the order for the exchange of escorts at 219 hit points is "
       "dead: it needs pattern 3"},
      {"a boss pattern among the waves",
       {3, true},
       [](StageFile& s) { s.records[5].pattern = 104; },
       ", record 5: patterns:"},
      {"an enemy that enters only with the boss",
       {2, true},
       [](StageFile& s) { s.records[3].y = s.bossTriggerY; },
       ", record 3: placement:"},
  };
  for (const Breakage& c : cases) {
    StageFile s = Built(c.stage);
    // The cases index records 0, 3 and 5 and up to four from the end, so a stage that loaded short
    // must stop here before breakIt runs.
    ASSERT_GT(s.records.size(), 10u);
    c.breakIt(s);
    std::string want = c.message;
    const int n = static_cast<int>(s.records.size());
    // The plain LAST has to come last, as it is the beginning of the other three tags: replaced
    // first, it would turn "LAST-1" into "39-1" in a stage of 40 records. In this order LAST-1
    // becomes 38 and LAST becomes 39.
    for (auto [tag, value] : {std::pair{"LAST-3", n - 4}, {"LAST-2", n - 3}, {"LAST-1", n - 2}, {"LAST", n - 1}}) {
      // Messages about a fixed record or about the whole stage hold no tag and pass through
      // unchanged.
      if (size_t at = want.find(tag); at != std::string::npos)
        want.replace(at, std::string(tag).size(), std::to_string(value));
    }
    want = c.stage.Text() + want;
    const std::string got = Join(CheckStage(s, c.stage));
    // Looks for the wanted text anywhere in the output, because one change may break several rules
    // at once; further messages do not fail the case.
    EXPECT_NE(got.find(want), std::string::npos) << c.what << ": wanted \"" << want << "\" in:\n" << got;
  }
}

// Stage 5 as it once shipped: its guns were aimed shooters, which fire and reset their own fire
// timers before boss 105 looks for 0, so none of its orders to them ever took effect.
TEST(StageChecker, NamesEveryDeadOrderOfGunsThatFireByThemselves) {
  StageFile s = Built({5, false});
  const int n = static_cast<int>(s.records.size());
  // The boss is record n - 1, so these two are its guns: G2 at n - 3 and G1 at n - 2.
  for (int i : {n - 3, n - 2}) s.records[i].pattern = 3;
  const std::string g1 = "stage 5, record " + std::to_string(n - 2) +
                         ": boss orders: gun G1 of boss 105: the order for ";
  const std::string g2 = "stage 5, record " + std::to_string(n - 3) +
                         ": boss orders: gun G2 of boss 105: the order for ";
  const std::string dead =
      " is dead: pattern 3 fires by itself at height 45 and sets its fire timer to 190 before the "
      "boss looks for 0; it needs a pattern that leaves its fire timer to the boss";
  // Compared whole, so an additional, missing or reordered message fails. G2's two orders come
  // before G1's four because G2 has the lower record index.
  const std::vector<std::string> want = {
      g2 + "the alternating curtains (125 to 101)" + dead,
      g2 + "the sweeping columns (50 and below)" + dead,
      g1 + "the curtains (150 to 126 hit points)" + dead,
      g1 + "the alternating curtains (125 to 101)" + dead,
      g1 + "the comb (100 to 51)" + dead,
      g1 + "the sweeping columns (50 and below)" + dead,
  };
  EXPECT_EQ(CheckStage(s, {5, false}), want) << Join(CheckStage(s, {5, false}));
}

TEST(StageChecker, RefusesALinkedTurretWithoutItsPartner) {
  StageFile s = Built({1, false});
  // Stays -1 when the stage has no pattern 26. The loop does not stop at a match, so the last
  // linked pair is the one that gets broken.
  int at = -1;
  for (size_t i = 0; i < s.records.size(); ++i) {
    if (s.records[i].pattern == 26) at = static_cast<int>(i);
  }
  ASSERT_GE(at, 0) << "stage 1 has a linked pair";
  // Only the partner is changed, yet the message is expected under the index of the 26 before it,
  // since the rule belongs to the first record of the pair.
  s.records[at + 1].pattern = 5;
  const std::string got = Join(CheckStage(s, {1, false}));
  EXPECT_NE(got.find("stage 1, record " + std::to_string(at) +
                     ": linked pair: pattern 26 must be followed by its partner 27, not 5"),
            std::string::npos)
      << got;
}

TEST(StageChecker, RefusesASetWithoutAFamilyOrWithAnAlertVariantNoHarder) {
  std::vector<StageFile> all;
  for (const StageName& n : kStages) all.push_back(Built(n));
  // The family must vanish from every stage, because a single remaining use in the set would
  // satisfy the rule.
  for (StageFile& s : all) {
    for (StageRecord& r : s.records) {
      if (r.pattern == 28 || r.pattern == 29) r.pattern = 3;
    }
  }
  // Equal pressure is enough to break the rule: an alert variant has to be strictly harder than
  // its stage.
  all[6] = all[0];  // stage 1b made a copy of stage 1
  const std::string got = Join(CheckStageSet(all, kStages));
  EXPECT_NE(got.find("stage set: families: no stage uses patterns 28 to 29"), std::string::npos) << got;
  EXPECT_NE(got.find("stage 1b: difficulty:"), std::string::npos) << got;
}

// A headless run of one stage; the state is written every `kEvery` frames.
class StageClear : public ::testing::TestWithParam<StageName> {
 protected:
  // Also the precision of the timings below: 600 frames are 10 seconds at 60 frames a second, and
  // an event is dated to the first state written after it.
  static constexpr long kEvery = 600;

  void SetUp() override {
    // mkdtemp overwrites the six X's in the string itself, so it needs a writable buffer, and the
    // final path is known only after the call. Each test gets its own directory, so runs side by
    // side do not mix their state files.
    std::string tmpl = (fs::temp_directory_path() / "soshojin_stages_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }

  // The number after "name": in a state file, or in the array element `index`.
  static double Field(const std::string& json, const std::string& name, int index = -1) {
    // A plain text search, not a JSON parser: it takes the first place where the quoted name is
    // followed by a colon and one space. A missing name gives -1e9.
    size_t at = json.find("\"" + name + "\": ");
    if (at == std::string::npos) return -1e9;
    // Skips the name plus two quotes, the colon and the space: 7 + 4 = 11 characters for
    // "scrollY".
    at += name.size() + 4;
    if (index >= 0) {
      // Steps past the bracket and then past `index` commas, so index 2 in [0, 1, 3] reads 3. This
      // suits flat arrays of numbers only.
      at = json.find('[', at) + 1;
      for (int k = 0; k < index; ++k) at = json.find(',', at) + 1;
    }
    return std::atof(json.c_str() + at);
  }

  fs::path dir;
};

TEST_P(StageClear, TheAutopilotClearsItWithinTheFrameBound) {
  const StageName n = GetParam();
  const long frames = 48000;  // under 14 minutes of play
  std::string cmd = std::string("\"") + SOSHOJIN_BINARY + "\" --headless --mute --stage " + Suffix(n) +
                    " --autopilot --invulnerable --seed 1 --frames " + std::to_string(frames) + " --workdir \"" +
                    dir.string() + "\"";
  // Asks for 80 states in a single run, at frames 600, 1200 and so on up to 48000, each in a file
  // named after its frame.
  for (long f = kEvery; f <= frames; f += kEvery) {
    cmd += " --state " + std::to_string(f) + ":\"" + (dir / (std::to_string(f) + ".json")).string() + "\"";
  }
  cmd += " > \"" + (dir / "log").string() + "\" 2>&1";
  // The game's whole output goes to the log, which is printed only if the run exits with a
  // failure.
  ASSERT_EQ(std::system(cmd.c_str()), 0) << Slurp(dir / "log");

  // Each holds the first sampled frame at which its event was seen, or -1 until then. The loop
  // ends as soon as `cleared` is set.
  long opened = -1, triggered = -1, cleared = -1;
  for (long f = kEvery; f <= frames && cleared < 0; f += kEvery) {
    const std::string s = Slurp(dir / (std::to_string(f) + ".json"));
    ASSERT_FALSE(s.empty()) << n.Text() << ": no state after frame " << f;
    if (opened < 0 && Field(s, "scrollY") > 0) opened = f;
    // A zero bossTriggerY counts as the trigger only once the scroll has passed 400, so a zero
    // seen earlier is ignored.
    if (triggered < 0 && Field(s, "scrollY") > 400 && Field(s, "bossTriggerY") == 0) triggered = f;
    // The hand-over marks the stage on the stage-select ring once the tally is done.
    if (Field(s, "stageState", n.number - 1) != 0) {
      cleared = f;
      EXPECT_GT(Field(s, "lives"), 0) << n.Text();
      // The stage ends only after the boss's closing explosions and the white-out, and the
      // hand-over follows the tally, which adds the bonus of the ships left to the boss's points.
      EXPECT_GT(Field(s, "score"), 100) << n.Text();
    }
    fs::remove(dir / (std::to_string(f) + ".json"));
  }
  ASSERT_GT(cleared, 0) << n.Text() << " not cleared within " << frames << " frames";
  // Also fails when the boss was never triggered, as -1 is not greater than any value `opened` can
  // hold.
  ASSERT_GT(triggered, opened) << n.Text();
  // Both frames are multiples of 600, so this is a multiple of 10: 1200 and 10800 give 160
  // seconds. The true time can differ by almost 10 seconds either way.
  const double seconds = (triggered - opened) / 60.0;
  EXPECT_GE(seconds, 140) << n.Text() << ": scroll to the boss";
  EXPECT_LE(seconds, 250) << n.Text() << ": scroll to the boss";
}

// GoogleTest requires these names to be unique and made of letters, digits or underscores;
// "Stage3b" qualifies, while the "stage 3b" of Text() has a space.
INSTANTIATE_TEST_SUITE_P(AllTen, StageClear, ::testing::ValuesIn(kStages),
                         [](const ::testing::TestParamInfo<StageName>& info) { return "Stage" + Suffix(info.param); });

}  // namespace
