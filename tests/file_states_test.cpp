// Every kind of file the game reads, in every odd state a file system can put it in: the
// game never aborts or blocks, and each failure ends in one line naming the file and the
// cause (fatal for pictures, stage files and the best-score file; a warning and silence for
// sounds and music; a refusal for the stage text compiler).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>

#include "app/options.h"
#include "app/startup.h"
#include "data/high_scores.h"
#include "data/stage_compiler.h"
#include "data/stage_loader.h"
#include "platform/media/mci_interpreter.h"
#include "shell/program_end.h"
#include "tests/data_test_support.h"

namespace {

namespace fs = std::filesystem;
using datatest::ReadFile;

enum class State { Missing, Folder, LinkLoop, Pipe, Unreadable, Empty };

struct StateCase {
  State state;
  const char* label;
  const char* cause;  // words the message gives for it ("" : the reader's own complaint)
};

const StateCase kStates[] = {
    {State::Missing, "missing", "no such file"},
    {State::Folder, "folder", "folder"},
    {State::LinkLoop, "link_loop", "loop of symbolic links"},
    {State::Pipe, "named_pipe", "named pipe"},
    {State::Unreadable, "unreadable", "permission denied"},
    {State::Empty, "zero_bytes", ""},
};

// Puts the file at p into the state; false when this state cannot be made here.
bool MakeState(const fs::path& p, State s) {
  fs::create_directories(p.parent_path());
  fs::remove_all(p);
  switch (s) {
    case State::Missing: return true;
    case State::Folder: fs::create_directories(p / "inside"); return true;
    case State::LinkLoop:
      fs::create_symlink(p.filename().string() + ".other", p);
      fs::create_symlink(p.filename(), p.string() + ".other");
      return true;
    case State::Pipe: return ::mkfifo(p.string().c_str(), 0644) == 0;
    case State::Unreadable: {
      datatest::WriteFile(p, "some bytes");
      ::chmod(p.string().c_str(), 0);
      // Root reads anything: then there is no unreadable file to test with.
      const int fd = ::open(p.string().c_str(), O_RDONLY);
      if (fd >= 0) ::close(fd);
      return fd < 0;
    }
    case State::Empty: datatest::WriteFile(p, ""); return true;
  }
  return false;
}

// The built data files the start-up needs, copied so that the scratch folder holds only
// regular files of its own.
void CopyBuiltData(const fs::path& to) {
  const fs::path from(SOSHOJIN_DATA_DIR);
  for (const char* f : {"bmp/chara.bmp", "bmp/bg1.bmp", "bmp/hatch.bmp", "bmp/gate1.bmp", "bmp/chips.bmp",
                        "bmp/crash1.bmp", "bmp/dam.bmp", "wav/shot.wav", "wav/eshot.wav", "wav/hit.wav",
                        "wav/laser.wav", "wav/calm.wav", "wav/Extend.wav", "wav/dam.wav", "wav/gcrash.wav",
                        "wav/lifeup.wav", "midi/stage1.mid", "stgdata/stage1.std", "stgdata/txtstage1.txt"}) {
    fs::create_directories((to / f).parent_path());
    fs::remove_all(to / f);
    fs::remove(to / (std::string(f) + ".other"));
    fs::copy_file(from / f, to / f, fs::copy_options::overwrite_existing);
  }
}

void PrintTo(const StateCase& c, std::ostream* os) { *os << c.label; }

enum class Outcome { Fatal, Warning, Refusal, Created };

struct Kind {
  const char* relative;  // inside the scratch folder
  Outcome expected;      // for every state but "missing" of the best-score file
};

class FileStates : public datatest::ScratchFolder, public ::testing::WithParamInterface<StateCase> {
 protected:
  void SetUp() override {
    if (!fs::exists(fs::path(SOSHOJIN_DATA_DIR) / "bmp/chara.bmp")) GTEST_SKIP() << "the data files are not built";
    ScratchFolder::SetUp();
    CopyBuiltData(dir_);
  }
  void TearDown() override {
    // Unreadable files and folders must not stop the clean-up.
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir_, ec); it != fs::recursive_directory_iterator(); ++it) {
      ::chmod(it->path().string().c_str(), 0755);
    }
    ScratchFolder::TearDown();
  }

  // Reads the file of one kind the way the game does; returns what happened and the message.
  Outcome Read(const std::string& relative, std::string* message) {
    auto g = std::make_unique<GameState>();
    testing::internal::CaptureStderr();
    Outcome outcome = Outcome::Warning;
    try {
      if (relative == "stgdata/txtstage1.txt") {
        outcome = CompileStageFile(Path(relative).string(), Path("out.std").string(), message) ? Outcome::Created
                                                                                               : Outcome::Refusal;
      } else if (relative == "stgdata/stage1.std") {
        g->stageIndex = 0;
        LoadStage(*g);
      } else if (relative == "midi/stage1.mid") {
        const int result = plat::MciSendString("open midi/stage1.mid alias BGM");
        EXPECT_EQ(result, media::kMciFileFailed);
        EXPECT_EQ(plat::MciSendString("play BGM"), media::kMciNotOpen) << "the channel stays closed";
      } else if (relative == "wav/shot.wav") {
        const int result = plat::MciSendString("open wav/shot.wav alias wavShot");
        EXPECT_EQ(result, media::kMciFileFailed);
        EXPECT_EQ(plat::MciSendString("play wavShot"), media::kMciNotOpen) << "the channel stays closed";
      } else {
        FormLoad(*g);  // pictures, the extra-ship sound and the best-score file
        outcome = fs::exists(Path("hscore.hsc")) && relative == "hscore.hsc" ? Outcome::Created : Outcome::Warning;
        if (relative == "wav/lifeup.wav") {
          EXPECT_EQ(g->lifeUpSound, std::vector<uint8_t>{0});
        }
      }
    } catch (const FatalError& e) {
      *message = e.what();
      outcome = Outcome::Fatal;
    }
    const std::string err = testing::internal::GetCapturedStderr();
    if (outcome == Outcome::Warning) *message = err;
    return outcome;
  }
};

TEST_P(FileStates, EveryKindOfFileEndsInOneLineNamingItAndTheCause) {
  const StateCase& sc = GetParam();
  const Kind kinds[] = {
      {"bmp/chara.bmp", Outcome::Fatal},      {"bmp/bg1.bmp", Outcome::Fatal},
      {"stgdata/stage1.std", Outcome::Fatal}, {"stgdata/txtstage1.txt", Outcome::Refusal},
      {"wav/shot.wav", Outcome::Warning},     {"wav/lifeup.wav", Outcome::Warning},
      {"midi/stage1.mid", Outcome::Warning},  {"hscore.hsc", Outcome::Fatal},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(std::string(k.relative) + " " + sc.label);
    CopyBuiltData(dir_);
    fs::remove(Path("hscore.hsc"));
    fs::remove(Path("out.std"));
    if (!MakeState(Path(k.relative), sc.state)) GTEST_SKIP() << "cannot make an unreadable file here (root?)";
    // The media layer opens files on demand; the previous case's channels go first.
    plat::MciSendString("close BGM");
    plat::MciSendString("close wavShot");

    std::string message;
    const Outcome outcome = Read(k.relative, &message);
    const bool createdFresh = std::string(k.relative) == "hscore.hsc" && sc.state == State::Missing;
    if (createdFresh) {
      EXPECT_EQ(outcome, Outcome::Created) << message;
      EXPECT_EQ(ReadFile(Path("hscore.hsc")).size(), 200u);
      continue;
    }
    EXPECT_EQ(outcome, k.expected) << message;
    ASSERT_FALSE(message.empty());
    if (message.back() == '\n') message.pop_back();
    EXPECT_EQ(message.find('\n'), std::string::npos) << "one line: " << message;
    EXPECT_NE(message.find(k.relative), std::string::npos) << message;
    EXPECT_NE(message.find(sc.cause), std::string::npos) << message;
    if (std::string(k.relative) == "hscore.hsc") {
      // Whatever stood there is still there, untouched.
      struct stat st {};
      EXPECT_EQ(::lstat(Path("hscore.hsc").string().c_str(), &st) == 0, sc.state != State::Missing);
      if (sc.state == State::Empty) {
        EXPECT_EQ(ReadFile(Path("hscore.hsc")), "");
      }
    }
    if (std::string(k.relative) == "stgdata/txtstage1.txt") {
      EXPECT_FALSE(fs::exists(Path("out.std")));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllStates, FileStates, ::testing::ValuesIn(kStates),
                         [](const auto& info) { return std::string(info.param.label); });

// The game binary itself, for the states that used to abort it or hang it before the title:
// status 1 and one line on stderr, in good time.
TEST(FileStatesOfTheGame, AnOddBestScoreFileEndsTheGameWithOneLine) {
  if (!fs::exists(fs::path(SOSHOJIN_DATA_DIR) / "bmp/chara.bmp")) GTEST_SKIP() << "the data files are not built";
  for (const StateCase& sc : kStates) {
    if (sc.state == State::Missing || sc.state == State::Unreadable) continue;
    SCOPED_TRACE(sc.label);
    const fs::path dir = fs::temp_directory_path() / ("soshojin_states_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    ASSERT_TRUE(MakeState(dir / "hscore.hsc", sc.state));
    const std::string cmd = "timeout 30 '" + std::string(SOSHOJIN_BINARY) +
                            "' --headless --mute --frames 5 --workdir '" + dir.string() + "' 2>'" +
                            (dir / "stderr").string() + "'";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string err = ReadFile(dir / "stderr");
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    EXPECT_NE(err.find("hscore.hsc"), std::string::npos) << err;
    EXPECT_NE(err.find(sc.cause), std::string::npos) << err;
    fs::remove_all(dir);
  }
}

TEST(FileStatesOfTheGame, AWorkingFolderThatIsAFileIsCalledSo) {
  const fs::path dir = fs::temp_directory_path() / ("soshojin_workdir_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  datatest::WriteFile(dir / "plain", "x");
  struct Case {
    fs::path path;
    const char* words;
  };
  for (const Case& c : {Case{dir / "plain", "is not a folder"}, Case{dir / "none", "does not exist"}}) {
    std::string arg = c.path.string();
    char program[] = "soshojin", option[] = "--workdir";
    char* argv[] = {program, option, arg.data()};
    RunOptions options;
    std::string error;
    EXPECT_FALSE(ParseOptions(3, argv, options, &error));
    EXPECT_NE(error.find(arg + "' " + c.words), std::string::npos) << error;
  }
  fs::remove_all(dir);
}

}  // namespace
