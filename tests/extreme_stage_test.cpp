// A stage file may hold any finite Single: enemies, the boss and the boss trigger at
// +-1e30 play (and draw) without fault. The sanitizer build turns any overflow into a failure.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "data/stage_file.h"
#include "tests/data_test_support.h"

namespace {

namespace fs = std::filesystem;

TEST(ExtremeStage, CoordinatesOfPlusMinus1e30PlayWithoutFault) {
  const fs::path built(SOSHOJIN_DATA_DIR);
  if (!fs::exists(built / "stgdata/stage1.std")) GTEST_SKIP() << "the data files are not built";
  const std::string shipped = datatest::ReadFile(built / "stgdata/stage1.std");
  StageFile stage;
  std::string problem;
  ASSERT_TRUE(ParseStageBytes(reinterpret_cast<const uint8_t*>(shipped.data()), shipped.size(), &stage, &problem));

  struct Case {
    const char* label;
    float first, second;  // the value of every even and every odd float field
  };
  const Case cases[] = {{"all +1e30", 1e30f, 1e30f},
                        {"all -1e30", -1e30f, -1e30f},
                        {"alternating", 1e30f, -1e30f},
                        {"alternating the other way", -1e30f, 1e30f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const fs::path dir = fs::temp_directory_path() / ("soshojin_extreme_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* folder : {"bmp", "wav", "midi"})
      fs::copy(built / folder, dir / folder, fs::copy_options::recursive);
    int k = 0;
    auto next = [&] { return (k++ % 2 == 0) ? c.first : c.second; };
    StageFile extreme = stage;
    extreme.bossTriggerY = next();
    extreme.bossY = next();
    extreme.bossX = next();
    for (StageRecord& r : extreme.records) {
      r.y = next();
      r.x = next();
    }
    datatest::WriteFile(dir / "stgdata/stage1.std", datatest::Bytes(EncodeStageBytes(extreme)));
    const std::string cmd = "'" + std::string(SOSHOJIN_BINARY) + "' --headless --datadir '" + dir.string() +
                            "' --workdir '" + dir.string() + "' --stage 1 --invulnerable --autopilot --seed 3 " +
                            "--frames 1500 --state 1500:'" + (dir / "state.json").string() + "' >'" +
                            (dir / "log").string() + "' 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << datatest::ReadFile(dir / "log");
    // The run went the whole way.
    EXPECT_NE(datatest::ReadFile(dir / "state.json").find("\"bossTriggerY\""), std::string::npos);
    fs::remove_all(dir);
  }
}

}  // namespace
