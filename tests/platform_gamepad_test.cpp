// The player's controller mappings: SDL never reads the file itself (a named pipe there must
// not hold up start-up, nor a huge file); the game reads it with its own care and tells what it could not use.
#include <gtest/gtest.h>

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/window/gamepad.h"

namespace {

namespace fs = std::filesystem;

const char kGuid[] = "03000000de2800004711000001000000";

std::string Mapping(const std::string& guid, const std::string& name) {
  return guid + "," + name + ",a:b0,b:b1,platform:" + SDL_GetPlatform() + ",\n";
}

bool Mapped(const char* guid) {
  char* m = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
  SDL_free(m);
  return m != nullptr;
}

class MappingFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("soshojin_pads_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = dir_ / "gamecontrollerdb.txt";
    setenv("SDL_GAMECONTROLLERCONFIG_FILE", file_.string().c_str(), 1);
  }
  void TearDown() override {
    unsetenv("SDL_GAMECONTROLLERCONFIG_FILE");
    fs::remove_all(dir_);
  }
  // Opens the pads as the window does; what it warned.
  std::string Open() {
    testing::internal::CaptureStderr();
    pads_.Open();
    return testing::internal::GetCapturedStderr();
  }
  fs::path dir_, file_;
  plat::Gamepads pads_;
};

TEST_F(MappingFile, ANamedPipeIsRefusedAtOnce) {
  ASSERT_EQ(::mkfifo(file_.string().c_str(), 0644), 0);
  // Had anything opened the pipe to read it, it would wait there for a writer: this one
  // comes and goes, so that the test ends either way.
  const auto oldPipe = std::signal(SIGPIPE, SIG_IGN);
  std::atomic<bool> done{false};
  std::thread writer([&] {
    while (!done) {
      const int fd = ::open(file_.string().c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
      std::this_thread::yield();
    }
  });
  const std::string said = Open();
  done = true;
  writer.join();
  std::signal(SIGPIPE, oldPipe);
  EXPECT_NE(said.find("named pipe"), std::string::npos) << said;
  EXPECT_NE(said.find(file_.string()), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

// SDL, reading the file itself, would take every mapping: the last one, past the game's
// cap, shows that it did not.
TEST_F(MappingFile, OnlyTheGameReadsItAndWhatItCannotUseIsToldOnce) {
  std::string text = "# mine\n\n" + Mapping(kGuid, "Mine");
  text += "not a mapping\r\n";
  text += "03000000de2800004811000001000000,Elsewhere,a:b0,platform:Nowhere,\n";
  for (int i = 0; i < 6000; ++i) {
    char guid[40];
    std::snprintf(guid, sizeof guid, "05000000%08x0000000000000000", i);
    text += Mapping(guid, "Pad " + std::to_string(i));
  }
  std::ofstream(file_) << text;
  const std::string said = Open();
  EXPECT_TRUE(Mapped(kGuid));
  EXPECT_FALSE(Mapped("03000000de2800004811000001000000")) << "a mapping for another system";
  EXPECT_TRUE(Mapped("05000000000000000000000000000000"));
  EXPECT_FALSE(Mapped("050000000000176f0000000000000000"))
      << "the last mapping is past the cap: SDL read the file itself";
  EXPECT_NE(said.find("1 line SDL cannot use, the first at line 4"), std::string::npos) << said;
  EXPECT_NE(said.find("only the first 5000 apply"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
}

TEST_F(MappingFile, AnEmptyFileSaysNothing) {
  std::ofstream{file_};
  EXPECT_EQ(Open(), "");
}

}  // namespace
