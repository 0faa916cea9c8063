// The ending on the headless runner: its length in frames, the ranking and the saved table.
#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/ending.h"
#include "platform/platform.h"
#include "shell/input.h"
#include "shell/sheet_layout.h"

namespace {

namespace fs = std::filesystem;

class Ending : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "soshojin_ending_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    plat::Config config;
    config.headless = true;
    config.mute = true;
    config.workDir = dir.string();
    std::string error;
    ASSERT_TRUE(plat::Init(config, &error)) << error;
    g.PicBack.SetSize(sheet::kFieldSurface.w, sheet::kFieldSurface.h);
    g.PicChara.SetSize(sheet::kCharaSurface.w, sheet::kCharaSurface.h);
    g.PicCrash.SetSize(sheet::kCrashSurface.w, sheet::kCrashSurface.h);
    g.frameStep = 1;
    g.frameRateMode = 0;
    g.highScores = {200135, 200120, 200105, 100090, 100075, 100060, 100045, 100030, 100015, 100000};
  }
  void TearDown() override {
    SetKeySource(nullptr);
    plat::Shutdown();
    fs::remove_all(dir);
  }

  // Plays the ending with Space pressed for a few polls once `after` frames have passed.
  // Returns the frames at the end; firstKeyRead is the frame count when it first reads a key.
  long long Play(long long after) {
    SetKeySource([after, this](int vk) {
      long long f = plat::FrameCount();
      if (firstKeyRead < 0) firstKeyRead = f;
      return vk == plat::VK_SPACE && f > after && f <= after + 3;
    });
    EndingSequence(g);
    return plat::FrameCount();
  }

  fs::path dir;
  GameState g;
  long long firstKeyRead = -1;
};

}  // namespace

TEST_F(Ending, TheGameClearTakesItsFramesThenRanksAndSaves) {
  g.endingKind = 1;
  g.score = 500;
  g.stagesCleared = 5;
  // 147 departure + 76 light + 56 title + 21 credit frames, and the ranking text's frame.
  const long long shown = 147 + 76 + 56 + 21 + 1;
  long long frames = Play(shown + 10);
  EXPECT_EQ(firstKeyRead, shown) << "no key is read before the last picture";
  EXPECT_GE(frames, shown + 11) << "waits for the key after the last picture";
  EXPECT_LE(frames, shown + 16) << "and returns once it is released";
  EXPECT_EQ(g.highScores[0], 600500);
  EXPECT_TRUE(fs::exists(dir / "hscore.hsc"));
}

TEST_F(Ending, AResultThatBeatsNothingIsStillSaved) {
  g.endingKind = 2;
  g.score = 0;
  g.stagesCleared = 6;
  const long long shown = 147 + 76 + 56 + 21;  // no ranking text
  long long frames = Play(shown + 5);
  EXPECT_EQ(firstKeyRead, shown);
  EXPECT_GE(frames, shown + 6);
  EXPECT_EQ(g.highScores[9], 100000);
  EXPECT_TRUE(fs::exists(dir / "hscore.hsc"));
}
