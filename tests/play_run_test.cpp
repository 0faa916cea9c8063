// Headless runs of the game binary: the same seed and the same keys give the same game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "soshojin_play_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the game headless from stage 1 and returns the state file written after `frames`.
  std::string Run(const std::string& name, long frames, const std::string& extra) {
    std::string state = (dir / (name + ".json")).string();
    std::string cmd = std::string("\"") + SOSHOJIN_BINARY + "\" --headless --stage 1 --seed 1 --frames " +
                      std::to_string(frames) + " --state " + std::to_string(frames) + ":\"" + state +
                      "\" --workdir \"" + dir.string() + "\" " + extra + " > \"" + (dir / (name + ".log")).string() +
                      "\" 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << Slurp(dir / (name + ".log"));
    return Slurp(state);
  }

  static std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  static double Field(const std::string& json, const std::string& name) {
    size_t at = json.find("\"" + name + "\": ");
    if (at == std::string::npos) return -1e9;
    return std::atof(json.c_str() + at + name.size() + 4);
  }

  fs::path dir;
};

TEST_F(HeadlessRun, TheSameKeysGiveTheSameState) {
  {
    std::ofstream keys(dir / "keys.txt");
    keys << "1 X\n200 LEFT X\n260 X\n400 RIGHT X C\n420 X\n700 UP X\n760 V\n800 DOWN Z\n900 X\n";
  }
  std::string keys = "--keys \"" + (dir / "keys.txt").string() + "\"";
  std::string a = Run("a", 1500, keys);
  std::string b = Run("b", 1500, keys);
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  // The held X brought the gate guard down and the stage is scrolling.
  EXPECT_GT(Field(a, "scrollY"), 0);
}

TEST_F(HeadlessRun, TheAutopilotPlaysTheSameGameTwice) {
  std::string shotA = (dir / "a.png").string(), shotB = (dir / "b.png").string();
  std::string a = Run("a", 3000, "--autopilot --shot 2500:\"" + shotA + "\"");
  std::string b = Run("b", 3000, "--autopilot --shot 2500:\"" + shotB + "\"");
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  EXPECT_EQ(Slurp(shotA), Slurp(shotB));
  EXPECT_GT(Field(a, "scrollY"), 400);  // past the gate, well into the stage
  EXPECT_GT(Field(a, "score"), 0);
}

}  // namespace
