// The headless runner: its virtual clock, frame counting with the after-frame work, the
// close request, and whole runs of the game binary.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/close_signals.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

// Runs the platform layer without a display, first inside the test process and then as whole runs
// of the built game. The fixture holds a scratch directory and a config; a test alters the config,
// calls Start to hand it to plat::Init, and then sets its hooks and handlers. From there, presents
// and key-wait polls move the frame count, and the work due after a frame is checked through
// files, hooks and key state. A close handler throws Closed to leave the pump or poll that called
// it, so a test can catch the request. The game runs go through a shell and are judged by exit
// status, log and written files.
struct Closed {};

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep test processes running side by side out of each
    // other's files.
    dir_ = fs::temp_directory_path() / ("soshojin_headless_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A directory left by an earlier process with the same id would bring old pictures or scripts
    // into this test; removing a path that does not exist is no error.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    config_.headless = true;
    config_.workDir = dir_.string();
  }
  void TearDown() override {
    // The hook and handler may hold references to locals of the test body, which are gone by now,
    // so they are cleared before Shutdown.
    plat::SetFrameHook(nullptr);
    plat::SetCloseHandler(nullptr);
    plat::Shutdown();
    fs::remove_all(dir_);
  }
  // May be called again within a test to start afresh with a changed config; the frame count then
  // begins at zero again. A failed assertion here ends Start, not the test that called it.
  void Start() {
    std::string error;
    ASSERT_TRUE(plat::Init(config_, &error)) << error;
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
  plat::Config config_;
};

TEST_F(HeadlessTest, ClockMovesOnlyWhenTheGameWaits) {
  Start();
  const uint32_t t0 = plat::ClockMs();
  EXPECT_EQ(plat::ClockMs(), t0);
  plat::SleepMs(17);
  EXPECT_EQ(plat::ClockMs() - t0, 17u);
  plat::Surface back;
  back.SetSize(302, 402);
  plat::Present(back);
  EXPECT_EQ(plat::ClockMs() - t0, 17u) << "presenting takes no virtual time";
  plat::KeyWaitPoll();
  EXPECT_EQ(plat::ClockMs() - t0, 34u) << "a key-wait poll stands for 17 ms";
  // One Present and one KeyWaitPoll make two frames; SleepMs moves the clock but counts none.
  EXPECT_EQ(plat::FrameCount(), 2);
  EXPECT_EQ(plat::WorkDir(), dir_.string());
}

TEST_F(HeadlessTest, FramesCountPresentsAndKeyWaitPollsWithTheirAfterFrameWork) {
  config_.closeAfterFrames = 4;
  config_.shots = {{2, Path("two.png")}, {3, Path("three.png")}};
  Start();
  std::vector<long long> hooked;
  plat::SetFrameHook([&](long long frame) { hooked.push_back(frame); });
  int closes = 0;
  plat::SetCloseHandler([&] {
    ++closes;
    throw Closed{};
  });
  plat::Surface back;
  back.SetSize(302, 402);
  plat::Present(back);
  // Counts no frame, so the poll below is frame 2 and the next two presents are frames 3 and 4.
  // One frame of the four is done, so no close is due yet.
  plat::PumpMessages();
  plat::KeyWaitPoll();
  EXPECT_TRUE(fs::exists(Path("two.png"))) << "written after frame 2";
  EXPECT_FALSE(fs::exists(Path("three.png")));
  plat::Present(back);
  EXPECT_TRUE(fs::exists(Path("three.png")));
  plat::Present(back);
  EXPECT_EQ(closes, 0) << "the close request waits for the next message pump";
  EXPECT_THROW(plat::PumpMessages(), Closed);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(hooked, (std::vector<long long>{1, 2, 3, 4}));

  // After frame N of a key-wait loop the request is delivered by that same poll.
  config_.closeAfterFrames = 1;
  config_.shots.clear();
  Start();
  plat::SetCloseHandler([] { throw Closed{}; });
  EXPECT_THROW(plat::KeyWaitPoll(), Closed);
  EXPECT_EQ(plat::FrameCount(), 1);

  // A key-wait loop entered after the last presented frame counts no further frame.
  Start();
  plat::SetCloseHandler([] { throw Closed{}; });
  plat::Present(back);
  // The present has already used up the one allowed frame, so the poll throws before counting; a
  // poll that counted first would leave 2.
  EXPECT_THROW(plat::KeyWaitPoll(), Closed);
  EXPECT_EQ(plat::FrameCount(), 1);
}

// The game catches the close signals first thing in main, before the platform starts: a
// signal in between is acted on at the first pump, and a tool run gets it back as by default.
// Each case runs in a child process, where the signal cannot reach another test.
TEST_F(HeadlessTest, ASignalBeforeThePlatformStartsClosesAtTheFirstPump) {
  // The child's exit code tells the outcomes apart: 0 from the close handler, 2 when Init fails, 3
  // when the pump returns without closing. _Exit leaves at once, with no static destructors or
  // exit handlers of the test program run in the child.
  EXPECT_EXIT(
      {
        plat::CatchCloseSignals();
        std::raise(SIGTERM);
        std::string error;
        if (!plat::Init(config_, &error)) std::_Exit(2);
        plat::SetCloseHandler([] { std::_Exit(0); });
        plat::PumpMessages();
        std::_Exit(3);  // the signal was forgotten
      },
      ::testing::ExitedWithCode(0), "");
  // The caught SIGINT must not end the child at raise, yet must do so once LeaveCloseSignals
  // restores the default. Reaching _Exit(3) means the signal was lost.
  EXPECT_EXIT(
      {
        plat::CatchCloseSignals();
        std::raise(SIGINT);
        plat::LeaveCloseSignals();
        std::_Exit(3);
      },
      ::testing::KilledBySignal(SIGINT), "");
}

TEST_F(HeadlessTest, ScriptedKeysAreHeldFromJustAfterTheFrameBefore) {
  // The unnamed stream closes at the end of the statement, so the script is complete on disk
  // before Start reads it. The bare "4" holds no keys and so lets X go.
  std::ofstream(Path("keys.txt")) << "1 SPACE\n3 X\n4\n";
  config_.keysFile = Path("keys.txt");
  Start();
  plat::Surface back;
  back.SetSize(302, 402);
  EXPECT_TRUE(plat::KeyPressed(plat::VK_SPACE)) << "held from the start";
  plat::Present(back);  // frame 1
  EXPECT_TRUE(plat::KeyPressed(plat::VK_SPACE));
  EXPECT_FALSE(plat::KeyPressed(plat::VK_X));
  // X belongs to frame 3 and is therefore down as soon as frame 2 is over, while SPACE, held for
  // frames 1 and 2, is let go at the same moment.
  plat::KeyWaitPoll();  // frame 2
  EXPECT_FALSE(plat::KeyPressed(plat::VK_SPACE));
  EXPECT_TRUE(plat::KeyPressed(plat::VK_X));
  plat::Present(back);  // frame 3
  EXPECT_FALSE(plat::KeyPressed(plat::VK_X));
}

TEST_F(HeadlessTest, BadKeyScriptFailsToStart) {
  std::ofstream(Path("keys.txt")) << "1 SPACE\n2 JUMP\n";
  config_.keysFile = Path("keys.txt");
  std::string error;
  EXPECT_FALSE(plat::Init(config_, &error));
  EXPECT_NE(error.find("line 2: unknown key 'JUMP'"), std::string::npos) << error;
}

TEST_F(HeadlessTest, SeededRandomRepeats) {
  config_.seedGiven = true;
  config_.seed = 12345;
  Start();
  std::vector<float> first;
  for (int i = 0; i < 1000; ++i) first.push_back(plat::Rnd());
  // Starting again with the same seed must begin the sequence anew, and the floats must match
  // exactly.
  Start();
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(plat::Rnd(), first[i]) << i;
    ASSERT_GE(first[i], 0.0f);
    ASSERT_LT(first[i], 1.0f);
  }
  config_.seed = 12346;
  Start();
  EXPECT_NE(plat::Rnd(), first[0]);
}

// Both output streams go to the log, which the shell empties first, so it holds this run alone.
// Returns the exit code, or -1, which no exit code can equal, when the status shows no normal
// exit.
int RunGame(const std::string& args, const std::string& log) {
  const std::string command = std::string("\"") + SOSHOJIN_BINARY + "\" " + args + " >\"" + log + "\" 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened reads as an empty string, so callers check size or content.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(HeadlessTest, GameBinaryWritesAPictureAndAStateFile) {
  const std::string png = Path("title.png"), json = Path("state.json");
  const int status = RunGame("--headless --seed 7 --frames 30 --workdir \"" + dir_.string() + "\" --shot 20:\"" + png +
                                 "\" --state 25:\"" + json + "\"",
                             Path("log.txt"));
  ASSERT_EQ(status, 0) << Slurp(Path("log.txt"));
  const std::string picture = Slurp(png);
  ASSERT_GE(picture.size(), 24u);
  EXPECT_EQ(picture.substr(1, 3), "PNG");
  // PNG stores width and height as big-endian 32-bit numbers at bytes 16 and 20; their low two
  // bytes are enough here: 1 * 256 + 44 = 300.
  EXPECT_EQ(static_cast<uint8_t>(picture[18]) << 8 | static_cast<uint8_t>(picture[19]), 300);
  EXPECT_EQ(static_cast<uint8_t>(picture[22]) << 8 | static_cast<uint8_t>(picture[23]), 400);
  const std::string state = Slurp(json);
  ASSERT_FALSE(state.empty());
  EXPECT_EQ(state.front(), '{');
  EXPECT_NE(state.find("\"frameStep\""), std::string::npos);
  // The same run again gives the same picture: the runner is deterministic.
  ASSERT_EQ(RunGame("--headless --seed 7 --frames 30 --workdir \"" + dir_.string() + "\" --shot 20:\"" +
                        Path("again.png") + "\"",
                    Path("log.txt")),
            0);
  EXPECT_EQ(Slurp(Path("again.png")), picture);
}

TEST_F(HeadlessTest, GameBinaryRejectsABadKeyScriptWithOneLine) {
  std::ofstream(Path("keys.txt")) << "1 SPACE\nsoon X\n";
  // The frame limit ends the run even if the bad script were accepted.
  const int status = RunGame(
      "--headless --frames 5 --workdir \"" + dir_.string() + "\" --keys \"" + Path("keys.txt") + "\"", Path("log.txt"));
  EXPECT_NE(status, 0);
  const std::string log = Slurp(Path("log.txt"));
  EXPECT_NE(log.find("line 2: 'soon' is not a frame number"), std::string::npos) << log;
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
}

}  // namespace

namespace {

TEST_F(HeadlessTest, GameBinaryNamesWhatIsMissing) {
  // A font configuration that knows no fonts at all.
  std::ofstream(Path("fonts.conf")) << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << Path("nofonts")
                                    << "</dir><cachedir>" << Path("cache") << "</cachedir></fontconfig>\n";
  struct Case {
    std::string environment, args, message;
  } cases[] = {
      {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--mute", "no display: "},
      {"env FONTCONFIG_FILE=\"" + Path("fonts.conf") + "\"", "--headless --frames 3", "no font: "},
  };
  for (const Case& c : cases) {
    const std::string command = c.environment + " \"" + SOSHOJIN_BINARY + "\" " + c.args + " --workdir \"" +
                                dir_.string() + "\" >\"" + Path("log.txt") + "\" 2>&1";
    const int status = std::system(command.c_str());
    // Exactly 1 is asked for, since a shell reports a command it cannot find as 127 and one killed
    // by a signal as more than 128.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << c.environment;
    const std::string log = Slurp(Path("log.txt"));
    EXPECT_NE(log.find(c.message), std::string::npos) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << "one line: " << log;
  }
}

}  // namespace
