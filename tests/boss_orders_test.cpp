// The boss stages as players get them, fought headless by the autopilot with an invulnerable
// ship: in every phase in which a boss gives orders to the records before it, the bullets and
// lasers those records fire on its orders are counted, and a phase whose orders never took
// effect fails. The per-boss tests fight on stages made for the tests; this one catches a
// shipped stage whose records cannot carry out their boss's orders.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/startup.h"
#include "dev/switches.h"
#include "frontend/new_game.h"
#include "platform/platform.h"
#include "play/stage_rules.h"
#include "shell/dev_hooks.h"
#include "shell/game_state.h"
#include "shell/input.h"
#include "stage_check.h"

void PrintTo(const StageName& n, std::ostream* os);

namespace {

namespace fs = std::filesystem;

constexpr int kRing = 25;  // the bullet slots of an ordinary record
constexpr long kFrameLimit = 48000;

// How a shot of an ordered record is known to come from the boss's order.
enum class Sign {
  OffItsOwnSpot,  // boss 105 fires from its guns at points of its own, never at the gun's spot
  Rewritten,      // fired while the record holds a pattern or strength the boss gave it
};

struct Phase {
  const char* name;
  int hpLo, hpHi;            // the boss's hit points in this phase
  std::vector<int> fromEnd;  // the ordered records, n - k of n; each must fire on the orders
  int judgeAfter;            // frames the record could fire in before its silence counts
  int needsGone = 0;         // the order waits for record n - needsGone to be destroyed
};

struct Boss {
  int pattern;
  Sign sign;
  bool wrecksFire;  // the boss fires from its records whether they stand or not
  bool alwaysDue;   // its orders come as its hit points fall, whatever the player destroyed
  std::vector<Phase> phases;
};

const Boss& OrdersOf(int pattern) {
  static const std::vector<Boss> kBosses = {
      // Boss 100's orders reach only escorts still standing, and boss 101 brings in its new escort
      // only when the player has destroyed both of the old one.
      {100,
       Sign::Rewritten,
       false,
       false,
       {{"single shots of pattern 4 (112 to 76)", 76, 112, {4, 3, 2}, 220},
        {"heavy streams (75 to 37)", 37, 75, {4, 3, 2}, 220},
        {"streams (36 and below)", 1, 36, {4, 3, 2}, 220}}},
      {101, Sign::Rewritten, false, false, {{"the new escort's lasers (119 to 60)", 60, 119, {3, 2}, 30}}},
      {103,
       Sign::Rewritten,
       false,
       true,
       {{"fans switched between four and three (150 and up)", 150, 999, {3, 2}, 220},
        {"laser turrets (149 to 100)", 100, 149, {3, 2}, 30},
        {"strong laser turrets (99 to 50)", 50, 99, {3, 2}, 30},
        {"double lasers (49 and below)", 1, 49, {3, 2}, 220}}},
      {105,
       Sign::OffItsOwnSpot,
       true,
       true,
       {{"curtains (150 to 126)", 126, 150, {2}, 60},
        {"alternating curtains (125 to 101)", 101, 125, {2, 3}, 120},
        {"comb (100 to 51)", 51, 100, {2}, 120},
        {"sweeping columns (50 and below)", 1, 50, {2}, 60},
        {"sweeping columns of the second gun", 1, 50, {3}, 60, 4}}},
      {106,
       Sign::Rewritten,
       false,
       true,
       {{"heavy bursts (219 to 190)", 190, 219, {3, 2}, 30},
        {"aimed shooters (189 to 150)", 150, 189, {3, 2}, 30},
        {"single lasers (149 to 120)", 120, 149, {3, 2}, 30}}},
  };
  for (const Boss& b : kBosses) {
    if (b.pattern == pattern) return b;
  }
  static const Boss kNone{0, Sign::Rewritten, false, false, {}};
  return kNone;
}

// What one ordered record fired, and could have fired, in one phase.
struct Tally {
  long ableFrames = 0;
  long bullets = 0, lasers = 0;
};

class BossOrders : public ::testing::TestWithParam<StageName> {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "soshojin_orders_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    plat::Config config;
    config.headless = true;
    config.mute = true;
    config.seedGiven = true;
    config.seed = 1;
    config.dataDir = SOSHOJIN_DATA_DIR;
    config.workDir = dir.string();
    std::string error;
    ASSERT_TRUE(plat::Init(config, &error)) << error;
    // The bot stays bound to the record it was first installed on: the new record is made
    // while the previous one still lives, so that the bot is installed on it afresh.
    auto fresh = std::make_unique<GameState>();
    Held().swap(fresh);
    g = Held().get();
    Dev().autopilot = true;
    Dev().invulnerable = true;
    FormLoad(*g);
    InstallDevTools(*g);
  }
  void TearDown() override {
    AnnounceScreen(ScreenKind::Waiting);
    SetKeySource(nullptr);
    SetScreenListener(nullptr);
    Dev() = DevSwitches{};
    TheDevHooks() = DevHooks{};
    plat::Shutdown();
    fs::remove_all(dir);
  }

  static std::unique_ptr<GameState>& Held() {
    static std::unique_ptr<GameState> held;
    return held;
  }

  fs::path dir;
  GameState* g = nullptr;
};

TEST_P(BossOrders, EveryPhaseOfTheFightCarriesOutTheBossesOrders) {
  const StageName name = GetParam();
  ResetForNewGame(*g);
  g->stageIndex = static_cast<uint8_t>(name.number - 1);
  g->specialAlert = name.alert ? 1 : 0;
  StartStage(*g);
  StageLocals locals;
  AnnounceScreen(ScreenKind::Stage);

  const int n = g->enemyCount;
  const Boss& boss = OrdersOf(g->enemyPattern[n - 1]);
  ASSERT_FALSE(boss.phases.empty()) << name.Text() << ": boss " << int(g->enemyPattern[n - 1]) << " gives no orders";
  // What the stage gave each record, to tell the boss's rewrites from it.
  std::vector<int> shippedPattern(n), shippedHpMax(n);
  for (int i = 0; i < n; ++i) {
    shippedPattern[i] = g->enemyPattern[i];
    shippedHpMax[i] = g->enemyHpMax[i];
  }
  std::vector<std::vector<Tally>> tally(boss.phases.size());
  for (size_t p = 0; p < boss.phases.size(); ++p) tally[p].resize(boss.phases[p].fromEnd.size());

  bool fought = false;
  long frame = 0;
  for (; frame < kFrameLimit; ++frame) {
    const bool fight = g->bossTriggerY == 0 && g->scrollY > 400;
    if (fight && g->bossHp == 0) break;
    fought = fought || fight;
    // The state before the frame: a record fires under the pattern it holds when its turn
    // comes, and the boss, whose turn is last, rewrites patterns only after that.
    const int hp = g->bossHp;
    const int laserNext = g->laserNext;
    std::vector<int> next(n), pattern(n), hpMax(n);
    for (int i = 0; i + 1 < n; ++i) {
      next[i] = g->bulletNext[i];
      pattern[i] = g->enemyPattern[i];
      hpMax[i] = g->enemyHpMax[i];
    }
    ASSERT_FALSE(RunStageFrame(*g, locals)) << name.Text() << ": the stage ended before its boss fell";
    if (!fight) continue;
    for (size_t p = 0; p < boss.phases.size(); ++p) {
      const Phase& ph = boss.phases[p];
      if (hp < ph.hpLo || hp > ph.hpHi) continue;
      if (ph.needsGone != 0 && g->enemyHp[n - ph.needsGone] != 0) continue;
      for (size_t k = 0; k < ph.fromEnd.size(); ++k) {
        const int r = n - ph.fromEnd[k];
        const Point at = g->enemyPos[r];
        const bool stands = g->enemyHp[r] != 0 && at.y >= -10 && at.y < 410;
        if (boss.wrecksFire || stands) ++tally[p][k].ableFrames;
        const bool rewritten = pattern[r] != shippedPattern[r] || hpMax[r] != shippedHpMax[r];
        for (int s = next[r]; s != g->bulletNext[r]; s = (s + 1) % kRing) {
          const Point b = g->bulletPos[r][s];
          const bool ownSpot = b.x == at.x && b.y == at.y + 5;
          if (boss.sign == Sign::OffItsOwnSpot ? !ownSpot : rewritten) ++tally[p][k].bullets;
        }
        for (int l = laserNext; l != g->laserNext; l = (l + 1) % kLaserSlots) {
          if (g->laserOwner[l] == r && boss.sign == Sign::Rewritten && rewritten) ++tally[p][k].lasers;
        }
      }
    }
  }
  ASSERT_TRUE(fought) << name.Text() << ": the boss fight never began";
  ASSERT_LT(frame, kFrameLimit) << name.Text() << ": the boss still stands after " << kFrameLimit << " frames";

  int judged = 0;
  for (size_t p = 0; p < boss.phases.size(); ++p) {
    const Phase& ph = boss.phases[p];
    for (size_t k = 0; k < ph.fromEnd.size(); ++k) {
      const Tally& t = tally[p][k];
      const int r = n - ph.fromEnd[k];
      std::cout << name.Text() << ", record " << r << ", " << ph.name << ": " << t.bullets << " bullets, " << t.lasers
                << " lasers in " << t.ableFrames << " frames\n";
      if (t.ableFrames < ph.judgeAfter) continue;
      ++judged;
      EXPECT_GT(t.bullets + t.lasers, 0) << name.Text() << ", record " << r << ": boss " << boss.pattern << "'s "
                                         << ph.name << " never took effect in " << t.ableFrames << " frames";
    }
  }
  if (boss.alwaysDue) {
    EXPECT_GT(judged, 0) << name.Text() << ": the fight passed no phase long enough to judge the boss's orders";
  }
}

// The boss stages whose boss orders the records before it: every one but boss 102's.
INSTANTIATE_TEST_SUITE_P(Shipped, BossOrders,
                         ::testing::Values(StageName{1, false}, StageName{3, false}, StageName{4, false},
                                           StageName{5, false}, StageName{6, false}, StageName{1, true},
                                           StageName{3, true}, StageName{4, true}),
                         [](const ::testing::TestParamInfo<StageName>& info) {
                           return "Stage" + std::to_string(info.param.number) + (info.param.alert ? "b" : "");
                         });

}  // namespace
