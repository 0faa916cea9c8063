// Replays: the file's text, the folder that keeps them, games recorded and played back
// headless (the same end, or a mismatch or a refusal on a changed file), and the title demo.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/driver.h"
#include "app/replay_file.h"
#include "app/replay_folder.h"
#include "app/replay_recorder.h"
#include "app/startup.h"
#include "data/high_scores.h"
#include "data_test_support.h"
#include "platform/platform.h"
#include "shell/game_state.h"
#include "shell/input.h"
#include "shell/program_end.h"
#include "shell/replay_hooks.h"

namespace {

namespace fs = std::filesystem;

// A temporary folder of its own for each object, removed with all its contents when the object
// goes. Tests can therefore count the files in it without meeting those of another run.
class Folder {
 public:
  Folder() {
    std::string tmpl = (fs::temp_directory_path() / "soshojin_replay_XXXXXX").string();
    // mkdtemp() replaces the six X characters in place, so the name is read from the buffer
    // afterwards. If it fails, the path stays empty.
    if (mkdtemp(tmpl.data()) != nullptr) path_ = tmpl;
  }
  ~Folder() {
    // The error_code form does not throw on a failed removal, which would end the program if it
    // happened in a destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

// The status is the exit code, or -1 when the program did not exit normally, for instance when a
// signal ended it.
struct GameRun {
  int status = 0;
  std::string output;
};

// Runs the game binary with the arguments; its status and what it wrote on stdout and stderr.
GameRun Game(const Folder& dir, const std::string& args) {
  const std::string log = (dir / "run.log").string();
  const std::string cmd = std::string("\"") + SOSHOJIN_BINARY + "\" --headless --mute " + args + " > \"" + log +
                          "\" 2>&1";
  const int raw = std::system(cmd.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, datatest::ReadFile(log)};
}

// A folder that does not exist gives an empty list. The result is sorted because a directory is
// iterated in no particular order, and tests compare whole lists.
std::vector<fs::path> Replays(const fs::path& folder) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) out.push_back(it->path());
  std::sort(out.begin(), out.end());
  return out;
}

// The state file's lines, without the fields a replay does not reproduce (the clock's, the
// music's position, the best-score table) and the extra-ship sound.
std::string PlayFields(const std::string& json) {
  std::istringstream in(json);
  std::string out;
  for (std::string line; std::getline(in, line);) {
    bool skip = false;
    for (const char* f : {"lifeUpSound", "lastFrameTick", "fpsClock", "fpsFrames", "highScores", "musicPosText",
                          "musicSeekTo", "bgmLoop"}) {
      skip = skip || line.find(std::string("\"") + f + "\":") != std::string::npos;
    }
    if (!skip) out += line + "\n";
  }
  return out;
}

// A failed parse is reported but does not stop the test; the caller then goes on with whatever
// ParseReplay() left in the replay.
Replay Parsed(const std::string& text) {
  Replay r;
  std::string error;
  EXPECT_TRUE(ParseReplay(text, "x.rpl", &r, &error)) << error;
  return r;
}

Replay Sample() {
  Replay r;
  r.gameVersion = "0.9.0";
  r.language = "en";
  r.seed = 4000000000u;
  r.startStage = 2;
  r.startAlert = true;
  r.start.frameRateMode = 1;
  r.start.backgroundHatch = 1;
  r.start.frameCounter6 = 4;
  r.start.highScores = {600100, 500000, 400000, 300000, 200000, 100500, 100400, 100300, 100200, 100000};
  r.start.bossWork = {-1200, 37};
  r.start.bossTarget.x = 207.51f;
  r.start.bossTarget.y = 0.1f;
  r.lines = {{1, 0x100, 2, {}, false},
             {7, 0x113, 1, {}, false},
             {8, 0x013, 1, {{8, "10"}, {10, "010"}}, false},
             {9, 0x013, 2, {}, true},
             {15, 0x010, 2, {}, false}};
  r.frames = 120;
  r.score = 98765;
  r.stagesCleared = 3;
  r.stateHash = 0x0123456789abcdefULL;
  r.finished = false;
  return r;
}

// Replays no game can play, each with what its refusal says: cut short, made up, or from a
// newer format. The same files serve for --replay, the folder at game end and the title demo.
struct Damaged {
  const char* what;
  std::string text;
  const char* says;
};
std::vector<Damaged> DamagedReplays(const std::string& good) {
  const size_t endAt = good.rfind("end ");
  const std::string header = good.substr(0, good.find("frames\n") + 7);
  std::vector<Damaged> out = {
      {"the first line alone", "soshojin replay", "is not a replay"},
      {"the first line alone, ended", "soshojin replay\n", "is not a replay"},
      {"cut after the format", good.substr(0, 17), "truncated"},
      {"cut inside the header", good.substr(0, 40), "truncated"},
      {"cut after a whole line", good.substr(0, good.find('\n', 60) + 1), "truncated"},
      {"a newer format", "soshojin replay 2\n" + good.substr(good.find('\n') + 1), "a newer version"},
      {"an end line of 2^40 frames", good.substr(0, endAt) + "end 1099511627776 0 0 0 finished\n",
       "longer than any game"},
      {"a frame line of 2^40 frames", header + "1099511627776 0 2\nend 1099511627776 0 0 0 finished\n",
       "longer than any game"},
      {"frame lines beyond the longest game", header + "1999999 0 2\n1 0\n1 0\nend 2000001 0 0 0 finished\n",
       "longer than any game"},
      {"bytes of no text", std::string("\0\xff\x01soshojin replay 1\n", 21), "is not a replay"},
  };
  return out;
}

TEST(ReplayFile, WritesAndReadsBackEveryPartOfAGame) {
  const Replay a = Sample();
  const Replay b = Parsed(FormatReplay(a));
  EXPECT_EQ(FormatReplay(b), FormatReplay(a));
  EXPECT_EQ(b.seed, a.seed);
  EXPECT_EQ(b.startStage, 2);
  EXPECT_TRUE(b.startAlert);
  EXPECT_EQ(b.start.highScores, a.start.highScores);
  EXPECT_EQ(b.start.bossWork, a.start.bossWork);
  EXPECT_EQ(b.start.bossTarget.x, a.start.bossTarget.x) << "the Single reads back exactly";
  EXPECT_EQ(b.start.bossTarget.y, a.start.bossTarget.y);
  ASSERT_EQ(b.lines.size(), 5u);
  EXPECT_EQ(b.lines[2].frame, 8);
  EXPECT_EQ(b.lines[2].step, 1) << "a step that does not change is not written again";
  ASSERT_EQ(b.lines[2].mixed.size(), 2u);
  EXPECT_EQ(b.lines[2].mixed[1].reads, "010");
  EXPECT_TRUE(b.lines[3].alternate);
  EXPECT_EQ(b.lines[3].StepAt(9), 2);
  EXPECT_EQ(b.lines[3].StepAt(10), 1);
  EXPECT_EQ(b.lines[3].StepAt(14), 1);
  EXPECT_FALSE(b.lines[4].alternate) << "after turning steps the step is written again";
  EXPECT_EQ(b.lines[4].step, 2);
  EXPECT_EQ(b.stateHash, a.stateHash);
  EXPECT_FALSE(b.finished);
}

TEST(ReplayFile, RefusesWhatIsNotAWholeReplayOfThisFormatNamingTheFile) {
  const std::string good = FormatReplay(Sample());
  const std::string header = good.substr(0, good.find("frames\n") + 7);
  const struct {
    const char* what;
    std::string text;
    const char* says;
  } cases[] = {
      {"another file", "P6\n300 400\n", "is not a replay of this game"},
      {"empty", "", "is not a replay of this game"},
      {"another format", "soshojin replay 2\n" + good.substr(good.find('\n') + 1), "format 2"},
      {"cut before the end line", good.substr(0, good.size() / 2), "truncated"},
      {"frames beyond the end", header + "200 0 2\nend 120 0 0 0 finished\n", "truncated"},
      {"header without a seed", "soshojin replay 1\nversion 1\nstart title\nframes\n1 0 2\nend 1 0 0 0 finished\n",
       "lacks the version, seed or start"},
      {"a key that does not exist", header + "1 ffff 2\nend 1 0 0 0 finished\n", "damaged at line"},
      {"a step of 3", header + "1 0 3\nend 1 0 0 0 finished\n", "frame step"},
      {"first line without a step", header + "1 0\nend 1 0 0 0 finished\n", "needs the frame step"},
      {"text after the end", good + "1 0 2\n", "after the end line"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Replay r;
    std::string error;
    EXPECT_FALSE(ParseReplay(c.text, "some/file.rpl", &r, &error));
    EXPECT_NE(error.find("'some/file.rpl'"), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

// Every cut of a replay, at each line's end and at every one of its first bytes, is a refusal
// naming the file; none throws. Lines ending in CR LF read as the same replay.
TEST(ReplayFile, EveryCutOfAReplayIsRefusedAndCrLfReadsTheSame) {
  const std::string good = FormatReplay(Sample());
  std::vector<size_t> cuts;
  for (size_t at = 0; at <= 40; ++at) cuts.push_back(at);
  for (size_t at = good.find('\n'); at != std::string::npos; at = good.find('\n', at + 1)) {
    cuts.push_back(at);
    cuts.push_back(at + 1);
  }
  for (size_t at : cuts) {
    if (at >= good.size()) continue;
    SCOPED_TRACE("cut at byte " + std::to_string(at));
    Replay r;
    std::string error;
    bool ok = true;
    EXPECT_NO_THROW(ok = ParseReplay(good.substr(0, at), "cut.rpl", &r, &error));
    EXPECT_FALSE(ok);
    EXPECT_EQ(error.rfind("'cut.rpl' ", 0), 0u) << error;
  }
  std::string crlf;
  for (char c : good) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(FormatReplay(Parsed(crlf)), good);
  for (const Damaged& d : DamagedReplays(good)) {
    SCOPED_TRACE(d.what);
    Replay r;
    std::string error;
    EXPECT_FALSE(ParseReplay(d.text, "cut.rpl", &r, &error));
    EXPECT_NE(error.find(d.says), std::string::npos) << error;
  }
  // The longest game a replay may hold still reads.
  const std::string header = good.substr(0, good.find("frames\n") + 7);
  Replay longest;
  std::string error;
  EXPECT_TRUE(ParseReplay(header + "1999999 0 2\n1 0\nend 2000000 0 0 0 finished\n", "long.rpl", &longest, &error))
      << error;
}

// Runs the platform inside the test process with the temporary folder as its working folder.
// TearDown() shuts the platform down before the member dir is destroyed, so the folder is removed
// last.
class ReplayFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Config config;
    config.headless = true;
    config.mute = true;
    config.dataDir = SOSHOJIN_DATA_DIR;
    config.workDir = dir.path().string();
    std::string error;
    ASSERT_TRUE(plat::Init(config, &error)) << error;
  }
  void TearDown() override { plat::Shutdown(); }
  Folder dir;
};

TEST_F(ReplayFolderTest, KeepsTheLastTwentyAndEveryReplayWhoseResultStandsInTheTable) {
  std::array<int32_t, 10> table{};
  table.fill(100000);
  // The only entry that a replay in this test matches: two stages and 4321 points, the same result
  // as the first replay kept below.
  table[3] = MakeScoreEntry(2, 4321);
  Replay r = Sample();
  r.finished = true;
  r.stagesCleared = 2;
  r.score = 4321;  // stands in the table
  KeepReplay(r, table);
  r.stagesCleared = 0;
  // With the one above, 25 replays are kept in all. Of these 24, the last twenty stay, with scores
  // 14 to 33, and those with 10 to 13 go. The replay in the table is older than all of them but
  // stays as an extra, which makes 21.
  for (int i = 0; i < 24; ++i) {
    r.score = 10 + i;
    KeepReplay(r, table);
  }
  const std::vector<fs::path> kept = Replays(dir / "replays");
  ASSERT_EQ(kept.size(), 21u);
  std::string names;
  for (const fs::path& p : kept) names += p.filename().string() + " ";
  EXPECT_NE(names.find("-4321"), std::string::npos) << names;
  for (int score = 10; score < 14; ++score) {
    // The hyphen and the dot around the score make it match as a whole number, not as part of a
    // longer one.
    EXPECT_EQ(names.find("-" + std::to_string(score) + "."), std::string::npos) << "the oldest went: " << names;
  }
  EXPECT_NE(names.find("-33."), std::string::npos) << names;
  EXPECT_EQ(BestKeptReplay().find("-4321"), std::string::npos) << "of another version: not the demo";
}

// Damaged files under the names the game gives, older than its own replays, and a replay
// under another name: the pruning at game end and the demo's pick read past them, keep them
// all, and go on with the game's own.
TEST_F(ReplayFolderTest, DamagedAndForeignFilesArePassedOverAndKept) {
  GameState g;
  g.frameStep = 2;
  ReplayRecorder recorder;
  recorder.Begin(g, -1, false);
  plat::KeyWaitPoll();
  Replay ours = recorder.Finish(g, true);  // a finished game of this version
  ours.score = 700;
  const fs::path folder = dir / "replays";
  fs::create_directories(folder);
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
  std::vector<std::pair<fs::path, std::string>> planted;
  int n = 0;
  for (const Damaged& d : DamagedReplays(FormatReplay(ours))) {
    // High scores in their names: the demo tries them first.
    planted.push_back(
        {folder / ("20200101-0000" + std::to_string(10 + n) + "-9999" + std::to_string(n) + ".rpl"), d.text});
    ++n;
  }
  planted.push_back({folder / "my best.rpl", FormatReplay(ours)});
  for (const auto& [path, text] : planted) {
    datatest::WriteFile(path, text);
    fs::last_write_time(path, old);
  }
  EXPECT_EQ(BestKeptReplay(), "") << "nothing of the game's own yet";
  std::array<int32_t, 10> table{};
  Replay r = Sample();
  r.finished = true;
  for (int i = 0; i < 25; ++i) {
    r.score = 10 + i;
    KeepReplay(r, table);
  }
  KeepReplay(ours, table);
  for (const auto& [path, text] : planted) {
    SCOPED_TRACE(path.filename().string());
    EXPECT_EQ(datatest::ReadFile(path), text) << "kept as it was";
  }
  EXPECT_EQ(Replays(folder).size(), planted.size() + kReplaysKept);
  EXPECT_NE(BestKeptReplay().find("-700.rpl"), std::string::npos) << BestKeptReplay();
}

TEST_F(ReplayFolderTest, TheRecorderWritesALineOnlyWhenTheKeysOrTheStepChange) {
  GameState g;
  g.frameStep = 2;
  ReplayRecorder recorder;
  recorder.Begin(g, -1, false);
  auto frame = [&](std::vector<std::pair<int, bool>> reads, int step) {
    for (auto [vk, pressed] : reads) TheReplayHooks().keyRead(vk, pressed);
    if (step != 0) TheReplayHooks().stepMeasured(static_cast<uint8_t>(step));
    plat::KeyWaitPoll();
  };
  frame({{plat::VK_SPACE, true}, {plat::VK_SPACE, false}, {plat::VK_SPACE, false}}, 1);  // a tap within the frame
  frame({{plat::VK_LEFT, true}}, 2);  // Space not read: it stays as its first read left it
  frame({{plat::VK_LEFT, true}}, 1);  // steps turning over: the same line
  frame({{plat::VK_LEFT, true}}, 2);
  frame({}, 0);  // a frame with no reads
  frame({{plat::VK_LEFT, false}, {kAwayKey, true}}, 2);
  frame({{plat::VK_LEFT, false}}, 2);  // away not read: it stays
  const Replay r = recorder.Finish(g, true);
  EXPECT_FALSE(static_cast<bool>(TheReplayHooks().keyRead)) << "the recorder stops listening";
  ASSERT_EQ(r.lines.size(), 3u) << FormatReplay(r);
  EXPECT_EQ(r.lines[0].keys, 0x100);
  ASSERT_EQ(r.lines[0].mixed.size(), 1u);
  EXPECT_EQ(r.lines[0].mixed[0].reads, "10");
  EXPECT_EQ(r.lines[1].frame, 2);
  EXPECT_EQ(r.lines[1].keys, 0x101);
  EXPECT_TRUE(r.lines[1].alternate);
  EXPECT_EQ(r.lines[1].StepAt(2), 2);
  EXPECT_EQ(r.lines[1].StepAt(3), 1);
  EXPECT_EQ(r.lines[2].frame, 6) << "Left released, the window left; frame 7 changes nothing";
  EXPECT_EQ(r.lines[2].keys, 0x500);
  EXPECT_FALSE(r.lines[2].alternate);
  EXPECT_EQ(r.frames, 7);
}

// Games recorded by the program and played back by it.
class ReplayRun : public ::testing::Test {
 protected:
  Folder dir;
};

TEST_F(ReplayRun, EveryRecordedGamePlaysBackHeadlessToTheSameEnd) {
  const struct {
    const char* what;
    std::string args;
    long long frames;
    size_t games;
  } cases[] = {
      {"seed 3, closed in stage 1", "--seed 3 --autopilot", 5000, 1},
      {"seed 8, closed in stage 2", "--seed 8 --autopilot --lang en", 16000, 1},
      {"seed 5, four stages, a game over, and the next game closed", "--seed 5 --autopilot", 73000, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Folder work;
    const std::string rec = (work / "rec.json").string();
    const std::string end = std::to_string(c.frames);
    GameRun r = Game(work, c.args + " --frames " + end + " --state " + end + ":\"" + rec + "\" --workdir \"" +
                               work.path().string() + "\"");
    ASSERT_EQ(r.status, 0) << r.output;
    const std::vector<fs::path> games = Replays(work / "replays");
    ASSERT_EQ(games.size(), c.games);
    int unfinished = 0;
    for (const fs::path& game : games) {
      Replay replay;
      std::string error;
      ASSERT_TRUE(LoadReplay(game.string(), &replay, &error)) << error;
      unfinished += replay.finished ? 0 : 1;
      const std::string play = (work / "play.json").string();
      GameRun p = Game(
          work, "--replay \"" + game.string() + "\" --state " + std::to_string(replay.frames) + ":\"" + play + "\"");
      EXPECT_EQ(p.status, 0) << p.output;
      EXPECT_EQ(p.output, "");
      if (!replay.finished) {
        // The last game was cut by the close after frame `frames`: the same state then.
        EXPECT_EQ(PlayFields(datatest::ReadFile(play)), PlayFields(datatest::ReadFile(rec)));
      }
    }
    EXPECT_EQ(unfinished, 1) << "only the game the close cut short";
  }
}

TEST_F(ReplayRun, AChangedReplayIsAMismatchAndADamagedOneIsRefusedNamingIt) {
  ASSERT_EQ(Game(dir, "--seed 2 --autopilot --frames 3000 --workdir \"" + dir.path().string() + "\"").status, 0);
  const std::vector<fs::path> games = Replays(dir / "replays");
  ASSERT_EQ(games.size(), 1u);
  const std::string good = datatest::ReadFile(games[0]);
  // Left and Right turned over on every frame line of the second half (inside stage 1).
  std::string changedKeys;
  {
    std::istringstream in(good);
    const size_t half = static_cast<size_t>(std::count(good.begin(), good.end(), '\n')) / 2;
    size_t n = 0;
    for (std::string line; std::getline(in, line); ++n) {
      std::istringstream words(line);
      std::string frames, keys, rest;
      words >> frames >> keys;
      std::getline(words, rest);
      if (n > half && !frames.empty() && std::isdigit(static_cast<unsigned char>(frames[0])) && !keys.empty()) {
        char flipped[8];
        std::snprintf(flipped, sizeof flipped, "%lx", std::strtoul(keys.c_str(), nullptr, 16) ^ 0x3);
        line = frames + " " + flipped + rest;
      }
      changedKeys += line + "\n";
    }
  }
  std::string changedScore = good;
  const size_t endAt = changedScore.find("\nend ");
  const size_t scoreAt = changedScore.find(' ', endAt + 5) + 1;
  changedScore.insert(scoreAt, "1");

  struct Case {
    const char* what;
    std::string text;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {"keys changed", changedKeys, 1, "does not play back as recorded"},
      {"score edited", changedScore, 1, "its score is"},
      {"truncated", good.substr(0, good.size() * 2 / 3), 2, "truncated"},
      {"another version of the format", "soshojin replay 9\n" + good.substr(good.find('\n') + 1), 2, "format 9"},
      {"a picture", datatest::ReadFile(fs::path(SOSHOJIN_DATA_DIR) / "bmp/chips.bmp"), 2, "is not a replay"},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  for (const Damaged& d : DamagedReplays(good)) all.push_back({d.what, d.text, 2, d.says});
  for (const auto& c : all) {
    SCOPED_TRACE(c.what);
    const fs::path file = dir / "edited.rpl";
    datatest::WriteFile(file, c.text);
    GameRun p = Game(dir, "--replay \"" + file.string() + "\"");
    EXPECT_EQ(p.status, c.status);
    EXPECT_NE(p.output.find(c.says), std::string::npos) << p.output;
    EXPECT_NE(p.output.find(file.string()), std::string::npos) << p.output;
    EXPECT_EQ(std::count(p.output.begin(), p.output.end(), '\n'), 1) << p.output;
  }
}

// A game recorded in this process, with the keys a player would press: start from the title,
// a pause in stage 1 left through the menu, then a flight into the enemies until the game is
// over and the title comes back.
// Plays one game from the title with the keys the source gives on each screen (counted from
// the screen's start), recorded into `file`; the number of pauses and the final state.
struct RecordedGame {
  int pauses = 0;
  std::unique_ptr<GameState> g;
};
RecordedGame RecordOneGame(const fs::path& dir, const fs::path& file,
                           const std::function<bool(ScreenKind, long long t, int pauses, int vk)>& keys) {
  plat::Config config;
  config.headless = true;
  config.mute = true;
  config.seedGiven = true;
  config.seed = 21;
  config.dataDir = SOSHOJIN_DATA_DIR;
  config.workDir = dir.string();
  std::string error;
  RecordedGame out;
  EXPECT_TRUE(plat::Init(config, &error)) << error;
  out.g = std::make_unique<GameState>();
  FormLoad(*out.g);
  ScreenKind screen = ScreenKind::Waiting;
  long long since = 0;
  SetScreenListener([&](ScreenKind s) {
    screen = s;
    since = plat::FrameCount();
    if (s == ScreenKind::PauseMenu) ++out.pauses;
  });
  SetKeySource([&](int vk) { return keys(screen, plat::FrameCount() - since, out.pauses, vk); });
  plat::SetFrameHook([&](long long frame) {
    if (fs::exists(file) || frame > 40000) throw ProgramEnd{0};
  });
  try {
    RunScreens(*out.g, Screen::Title, RecordingPlan{true, file.string()});
  } catch (const ProgramEnd&) {}
  plat::SetFrameHook(nullptr);
  SetKeySource(nullptr);
  SetScreenListener(nullptr);
  TheReplayHooks() = ReplayHooks{};
  plat::Shutdown();
  return out;
}

TEST_F(ReplayRun, AGameWithAPauseAndAGameOverPlaysBackTheSame) {
  const fs::path file = dir / "game.rpl";
  RecordedGame game = RecordOneGame(dir.path(), file, [](ScreenKind screen, long long t, int pauses, int vk) {
    switch (screen) {
      case ScreenKind::Stage:
        if (pauses == 0 && t >= 300 && t < 304) return vk == plat::VK_SPACE;
        return vk == plat::VK_UP || (vk == plat::VK_X && t % 50 < 20);
      case ScreenKind::PauseMenu:
        return (vk == plat::VK_LEFT && t >= 20 && t < 22) || (vk == plat::VK_SPACE && t >= 60 && t < 64);
      default: return vk == plat::VK_SPACE && t % 40 >= 20 && t % 40 < 26;
    }
  });
  ASSERT_TRUE(fs::exists(file)) << "the game did not end";
  EXPECT_EQ(game.pauses, 1);
  Replay replay;
  std::string error;
  ASSERT_TRUE(LoadReplay(file.string(), &replay, &error)) << error;
  EXPECT_TRUE(replay.finished);
  EXPECT_EQ(game.g->lives, 0) << "the game ended in a game over";
  EXPECT_EQ(replay.score, game.g->score);
  GameRun p = Game(dir, "--replay \"" + file.string() + "\"");
  EXPECT_EQ(p.status, 0) << p.output;
}

// Up, Down and Return chosen on the stage select and in the pause menu: the replay holds them
// on bits of their own (Up steering the ship stays on its own bit) and plays back the same.
TEST_F(ReplayRun, AGameChosenWithTheNewcomerKeysHoldsThemApartAndPlaysBackTheSame) {
  const fs::path file = dir / "game.rpl";
  RecordedGame game = RecordOneGame(dir.path(), file, [](ScreenKind screen, long long t, int pauses, int vk) {
    switch (screen) {
      case ScreenKind::Stage:
        if (pauses == 0 && t >= 300 && t < 304) return vk == plat::VK_SPACE;
        return vk == plat::VK_UP || (vk == plat::VK_X && t % 50 < 20);
      case ScreenKind::PauseMenu:
        return (vk == kCursorUpKey && t >= 20 && t < 22) || (vk == plat::VK_RETURN && t >= 60 && t < 64);
      default:
        // Down and back Up on the stage select: the same stage as the game above.
        if (vk == kCursorDownKey) return t >= 100 && t < 103;
        if (vk == kCursorUpKey) return t >= 130 && t < 133;
        return vk == plat::VK_RETURN && t >= 150 && t % 40 >= 20 && t % 40 < 26;
    }
  });
  ASSERT_TRUE(fs::exists(file)) << "the game did not end";
  EXPECT_EQ(game.pauses, 1);
  const std::string text = datatest::ReadFile(file);
  Replay replay;
  std::string error;
  ASSERT_TRUE(LoadReplay(file.string(), &replay, &error)) << error;
  uint16_t held = 0;
  for (const ReplayLine& line : replay.lines) held = static_cast<uint16_t>(held | line.keys);
  EXPECT_EQ(held & 0x3804, 0x3804) << "Return, the cursor's Up and Down and the ship's Up: " << text;
  EXPECT_EQ(held & 0x4200, 0) << "neither Escape was pressed: " << text;
  GameRun p = Game(dir, "--replay \"" + file.string() + "\"");
  EXPECT_EQ(p.status, 0) << p.output;
  EXPECT_EQ(p.output, "");
}

// The title demo: after 30 s without a key on the title menu.
class TitleDemo : public ::testing::Test {
 protected:
  // Frames: the title's wipe and 30 s of the menu at 18 ms come to about 1840.
  static constexpr long kBefore = 1700, kDuring = 2300, kKeyAt = 2400, kAfter = 2600;

  GameRun Idle(const std::string& extra) {
    datatest::WriteFile(dir / "keys.txt", std::to_string(kKeyAt) + " SPACE\n" + std::to_string(kKeyAt + 30) + "\n");
    auto state = [&](long f) {
      return " --state " + std::to_string(f) + ":\"" + (dir / (std::to_string(f) + ".json")).string() + "\"";
    };
    return Game(dir, "--seed 4 --frames " + std::to_string(kAfter) + state(kBefore) + state(kDuring) + state(kAfter) +
                         " --shot " + std::to_string(kDuring) + ":\"" + (dir / "demo.png").string() + "\" --keys \"" +
                         (dir / "keys.txt").string() + "\" --mci-log \"" + (dir / "mci.log").string() +
                         "\" --workdir \"" + dir.path().string() + "\" " + extra);
  }
  std::string State(long f) { return datatest::ReadFile(dir / (std::to_string(f) + ".json")); }
  Folder dir;
};

// Takes a state to be inside a stage when it contains the enemies' positions.
bool InAStage(const std::string& json) { return json.find("\"enemyPos\": ") != std::string::npos; }

TEST_F(TitleDemo, PlaysTheBuiltDemoAndAKeyBringsBackTheMenuWithNothingSaved) {
  // A short run first, so that the score file exists before its bytes are noted. Any later
  // difference then comes from the idle run.
  ASSERT_EQ(Game(dir, "--frames 5 --workdir \"" + dir.path().string() + "\"").status, 0);
  const std::string table = datatest::ReadFile(dir / "hscore.hsc");
  GameRun r = Idle("");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_FALSE(InAStage(State(kBefore))) << "no demo before 30 s";
  EXPECT_TRUE(InAStage(State(kDuring))) << "the demo plays stage 1";
  EXPECT_FALSE(InAStage(State(kAfter))) << "the title menu again, as it was";
  const std::string log = datatest::ReadFile(dir / "mci.log");
  EXPECT_NE(log.find("open midi/stage1.mid alias BGM"), std::string::npos) << "the demo's music plays";
  // The stage select has music of its own, and starting a game from the menu would open it. Its
  // absence from the log shows that Space only ended the demo.
  EXPECT_EQ(log.find("sselect"), std::string::npos) << "the key did not start a game from the menu";
  EXPECT_EQ(datatest::ReadFile(dir / "hscore.hsc"), table);
  EXPECT_FALSE(fs::exists(dir / "replays")) << "the demo records nothing";
  EXPECT_EQ(r.output, "");
}

// Damaged replays under the game's own names in the folder, past the twenty kept: a game's
// end (which prunes the folder) and the idle title (whose demo reads every replay) pass
// over them, keep them, and the built demo plays.
TEST_F(TitleDemo, DamagedReplaysInTheFolderNeverEndTheGame) {
  const fs::path folder = dir / "replays";
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
  std::vector<std::pair<fs::path, std::string>> planted;
  int n = 0;
  for (const Damaged& d : DamagedReplays(FormatReplay(Sample()))) {
    planted.push_back(
        {folder / ("20200101-0000" + std::to_string(10 + n) + "-9999" + std::to_string(n) + ".rpl"), d.text});
    ++n;
  }
  for (int i = 0; i < kReplaysKept; ++i) {
    Replay r = Sample();
    r.score = i;
    planted.push_back(
        {folder / ("20210101-0000" + std::to_string(10 + i) + "-" + std::to_string(i) + ".rpl"), FormatReplay(r)});
  }
  for (const auto& [path, text] : planted) {
    datatest::WriteFile(path, text);
    fs::last_write_time(path, old);
  }
  GameRun end = Game(dir, "--seed 6 --autopilot --frames 2500 --workdir \"" + dir.path().string() + "\"");
  ASSERT_EQ(end.status, 0) << end.output;
  EXPECT_EQ(end.output, "");
  GameRun idle = Idle("");
  ASSERT_EQ(idle.status, 0) << idle.output;
  EXPECT_EQ(idle.output, "");
  EXPECT_TRUE(InAStage(State(kDuring))) << "the built demo plays";
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(planted[static_cast<size_t>(i)].first.filename().string());
    EXPECT_EQ(datatest::ReadFile(planted[static_cast<size_t>(i)].first), planted[static_cast<size_t>(i)].second);
  }
  EXPECT_EQ(Replays(folder).size(), static_cast<size_t>(n + kReplaysKept)) << "the oldest game's replay went";
}

// The built demo was played in Japanese; a player in English watches it in English, and it
// plays to the same state: the texts never reach the game's state.
TEST_F(TitleDemo, ShowsInThePlayersLanguageAndPlaysTheSame) {
  ASSERT_EQ(Idle("").status, 0);
  const std::string japanese = datatest::ReadFile(dir / "demo.png");
  const std::string state = State(kDuring);
  GameRun r = Idle("--lang en");
  ASSERT_EQ(r.status, 0) << r.output;
  ASSERT_TRUE(InAStage(State(kDuring))) << "the demo plays";
  EXPECT_EQ(State(kDuring), state);
  EXPECT_NE(datatest::ReadFile(dir / "demo.png"), japanese) << "the demo shows its status area in Japanese";
}

TEST_F(TitleDemo, PlaysTheBestKeptReplayAndLeavesTheFolderAsItWas) {
  // A kept game: from the title, recorded into the folder.
  ASSERT_EQ(Game(dir, "--seed 6 --autopilot --frames 2500 --workdir \"" + dir.path().string() + "\"").status, 0);
  std::vector<fs::path> before = Replays(dir / "replays");
  ASSERT_EQ(before.size(), 1u);
  // Marked finished, so that the demo takes it.
  std::string text = datatest::ReadFile(before[0]);
  text.replace(text.rfind("unfinished"), 10, "finished");
  datatest::WriteFile(before[0], text);
  const std::string kept = datatest::ReadFile(before[0]);
  GameRun r = Idle("");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(datatest::ReadFile(dir / "mci.log").find("open midi/sselect.mid"), std::string::npos)
      << "the kept game begins at the stage select";
  EXPECT_EQ(Replays(dir / "replays"), before);
  EXPECT_EQ(datatest::ReadFile(before[0]), kept);
}

}  // namespace
