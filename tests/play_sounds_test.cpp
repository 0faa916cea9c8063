// The sound commands of stage play, read back from the headless runner's command log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "play_fixture.h"

namespace {

namespace fs = std::filesystem;

// The platform runs headless and muted, with its sound commands written to a log in a fresh
// temporary directory. Sent runs an action and returns what the log gained meanwhile.
class PlaySounds : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "soshojin_sounds_XXXXXX").string();
    // mkdtemp replaces the X characters in place, so tmpl holds the real path only after this
    // call.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    plat::Config config;
    config.headless = true;
    config.mute = true;
    config.mciLogFile = (dir / "mci.log").string();
    std::string error;
    ASSERT_TRUE(plat::Init(config, &error)) << error;
  }
  void TearDown() override {
    plat::Shutdown();
    fs::remove_all(dir);
  }

  // The whole file is read again on each call, which relies on a command being in the log as soon
  // as it has been sent.
  std::vector<std::string> Log() const {
    std::vector<std::string> lines;
    std::ifstream in(dir / "mci.log");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // The commands sent while `action` runs on a fresh small stage.
  std::vector<std::string> Sent(const std::function<void(PlayStageFixture&)>& action) {
    // The stage is built before the count is taken, so commands sent during its construction stay
    // out of the result.
    PlayStageFixture st;
    size_t before = Log().size();
    action(st);
    std::vector<std::string> lines = Log();
    return {lines.begin() + static_cast<long>(before), lines.end()};
  }

  fs::path dir;
};

// The complete list is compared, so a second or unexpected command fails the case too. The gate
// guard expects an empty list, as its destruction is silent while the boss's is not.
TEST_F(PlaySounds, EachEventSendsItsCommand) {
  struct Case {
    const char* what;
    std::function<void(PlayStageFixture&)> action;
    std::vector<std::string> sent;
  };
  const Case cases[] = {
      {"volley", [](PlayStageFixture& st) { FireVolley(st.g); }, {"play wavShot notify from 0"}},
      {"fan wave", [](PlayStageFixture& st) { ReleaseFanWave(st.g); }, {"play wavCalm notify from 0"}},
      {"stock gained",
       [](PlayStageFixture& st) {
         st.Scrolling();
         // 1998 plus the 2 gained in one step reaches the full 2000, which is what adds to the
         // stock.
         st.g.fanCharge = 1998;
         ShipBookkeeping(st.g);
       },
       {"play wavextend notify from 0"}},
      {"shot hits an enemy",
       [](PlayStageFixture& st) {
         st.Scrolling();
         st.Place(1, 100, 200, 3);
         st.Shot(0, 100, 200);
         ShotHits(st.g, 0);
       },
       {"play wavHit notify from 0"}},
      {"bullet hits the ship",
       [](PlayStageFixture& st) {
         st.Scrolling(500, 0);
         st.Place(1, 100, 100, 1, 3);
         st.g.playerPos = {150, 300};
         st.Bullet(1, 0, 150, 300, 180);
         BulletStep(st.g, 1);
       },
       {"play wavDam notify from 0"}},
      {"bullet at its release point",
       [](PlayStageFixture& st) {
         st.Scrolling(500, 0);
         st.Place(1, 100, 100, 1, 3);
         st.Bullet(1, 0, 100, 105, 180, 2);
         BulletStep(st.g, 1);
       },
       {"play wavEShot notify from 0"}},
      {"laser starts",
       [](PlayStageFixture& st) {
         st.Place(1, 100, 100, 1, 11);
         st.g.laserOwner[0] = 1;
         st.g.laserWidth[0] = 5;
         // Timer and duration are equal for a laser at its start. Two steps follow, yet one
         // command is expected, so the sound must not repeat while the laser runs.
         st.g.laserDuration[0] = st.g.laserTimer[0] = 100;
         LaserStep(st.g, 0);
         LaserStep(st.g, 0);
       },
       {"play wavLaser notify from 0"}},
      {"boss destroyed",
       [](PlayStageFixture& st) {
         st.Scrolling(900, 0);
         st.g.bossHp = 0;
         CheckBossDefeat(st.g);
       },
       {"play wavGCrash notify from 0"}},
      {"gate guard destroyed",
       [](PlayStageFixture& st) {
         st.g.scrollY = 0;
         st.g.bossHp = 0;
         CheckBossDefeat(st.g);
       },
       {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Sent(c.action), c.sent) << c.what;
}

// The step runs from 1 to its wrap at 100, so a multiple of 80 is met once on the way.
TEST_F(PlaySounds, TheClosingExplosionsRumbleEveryEightyStepsAndAtTheEnd) {
  std::vector<std::string> sent = Sent([](PlayStageFixture& st) {
    st.g.bossBlastStep = 1;
    while (st.g.bossBlastStep != 0) BossBlastSequence(st.g);
  });
  // Steps 80 and 81, then the wrap to 0.
  EXPECT_EQ(sent, std::vector<std::string>(3, "play wavGCrash notify from 0"));
}

}  // namespace
