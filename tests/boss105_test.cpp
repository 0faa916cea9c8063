// Boss pattern 105: the spiral cycle and its two forms, the curtains of the two gun positions,
// the downward laser, the comb, the sweeping column shots of the last phase, and the working
// values an earlier fight leaves behind.
#include <gtest/gtest.h>

#include <vector>

#include "boss_test_stage.h"
#include "shell/geometry.h"
#include "shell/numeric.h"

namespace {

constexpr int kPattern = 105;
constexpr int kBoss = 4;  // the default stage of five records
constexpr int kG1 = 3;    // gun positions
constexpr int kG2 = 2;
constexpr int kScreen = 1;  // the record whose loss frees G2

struct Stage105 : BossStage {
  explicit Stage105(int hp) : BossStage(kPattern, hp) {
    g.enemyPos[kG1] = {60, 40};
    g.enemyPos[kG2] = {240, 40};
    g.enemyFireTimer[kG1] = 500;  // the guns hold fire unless a test frees them
    g.enemyFireTimer[kG2] = 500;
  }
  std::vector<float> Xs(int r, int first, int count) const {
    std::vector<float> out;
    for (int s = first; s < first + count; ++s) out.push_back(g.bulletPos[r][s].x);
    return out;
  }
};

// The spread of each spiral pair: headings base - w and base + w.
std::vector<int> PairSpreads(const Stage105& st, int pairs) {
  std::vector<int> out;
  for (int p = 0; p < pairs; ++p) {
    const int lo = st.g.bulletAngle[kBoss][2 * p % 49];
    const int hi = st.g.bulletAngle[kBoss][(2 * p + 1) % 49];
    EXPECT_EQ(lo + hi, 2 * 180) << "pair " << p << " is centred on the base heading";
    out.push_back(hi - 180);
  }
  return out;
}

TEST(Boss105, SpiralCycleThenAimedStreamThenWait) {
  Stage105 st(200);
  std::vector<int> volleyCalls;
  for (int call = 0; call < 126; ++call) {
    const int before = st.g.bulletNext[kBoss];
    st.Frame();
    if (st.g.bulletNext[kBoss] != before) volleyCalls.push_back(call);
  }
  // Nine pairs three calls apart, the stream on the very next call (no timer test), then 100.
  EXPECT_EQ(volleyCalls, (std::vector<int>{0, 3, 6, 9, 12, 15, 18, 21, 24, 25, 125}));
  EXPECT_EQ(PairSpreads(st, 9), (std::vector<int>{9, 12, 15, 18, 21, 24, 27, 30, 33}));
  EXPECT_EQ(st.Kinds(0, 18, 49), std::vector<int>(18, 1));
  for (float v : st.Speeds(0, 18, 49)) EXPECT_FLOAT_EQ(v, 3.5f);
  // The aimed stream: five normal bullets, fastest last.
  EXPECT_EQ(st.Headings(18, 5, 49), std::vector<int>(5, 180));
  EXPECT_EQ(st.Speeds(18, 5, 49), (std::vector<float>{4.0f, 4.2f, 4.4f, 4.6f, 4.8f}));
  EXPECT_EQ(st.Kinds(18, 5, 49), std::vector<int>(5, 0));
  EXPECT_FLOAT_EQ(st.g.bulletPos[kBoss][0].x, 150);
  EXPECT_FLOAT_EQ(st.g.bulletPos[kBoss][0].y, 80);
}

TEST(Boss105, SpiralBaseHeadingIsTakenOnceAtTheCycleStart) {
  Stage105 st(200);
  st.g.playerPos = {300, 85};  // far right: the base heading is about 94
  st.Step();
  EXPECT_EQ(st.g.bossWork[1], 94);
  st.g.playerPos = {0, 350};  // the ship moves; the cycle keeps its base
  st.g.enemyFireTimer[kBoss] = 0;
  st.Step();
  EXPECT_EQ(st.Headings(2, 2, 49), (std::vector<int>{94 - 12, 94 + 12}));
}

TEST(Boss105, SpiralFormByHitPointsAndForm) {
  const struct {
    int hp;
    float form;
    int firstSpread;
  } cases[] = {
      {200, 0.0f, 9},  {181, 1.0f, 9},                                   // above 180 always opening
      {180, 2.0f, 9},  {151, 2.0f, 9},                                   // form 2 opens, left from an earlier fight
      {180, 1.0f, 36}, {170, 0.0f, 36}, {151, 0.0f, 36},                 // otherwise closing
      {50, 1.0f, 36},  {50, 2.0f, 9},   {1, 2.0f, 9},    {50, 0.0f, 0},  // neither form: no spiral in the last phase
  };
  for (const auto& c : cases) {
    Stage105 st(c.hp);
    st.g.bossTarget.y = c.form;
    st.Step();
    if (c.firstSpread == 0) {
      EXPECT_EQ(st.BossBullets(), 0) << "hp " << c.hp;
      continue;
    }
    ASSERT_EQ(st.BossBullets(), 2) << "hp " << c.hp << " form " << c.form;
    EXPECT_EQ(st.Headings(0, 2, 49), (std::vector<int>{180 - c.firstSpread, 180 + c.firstSpread}))
        << "hp " << c.hp << " form " << c.form;
    EXPECT_EQ(st.g.enemyFireTimer[kBoss], 3);
    EXPECT_EQ(st.g.bossWork[0], 1);
  }
}

TEST(Boss105, ClosingSpiralRunsFromThirtySixToTwelve) {
  Stage105 st(170);
  for (int call = 0; call < 25; ++call) st.Frame();
  EXPECT_EQ(PairSpreads(st, 9), (std::vector<int>{36, 33, 30, 27, 24, 21, 18, 15, 12}));
}

TEST(Boss105, AimedStreamWaitAndFormFlip) {
  const struct {
    int hp;
    float form;
    int wait;
    float newForm;
  } cases[] = {
      {200, 2.0f, 100, 2.0f},  // the form flips only in the last phase
      {50, 1.0f, 75, 2.0f},
      {30, 2.0f, 75, 1.0f},
      {10, 0.0f, 75, 1.0f},
  };
  for (const auto& c : cases) {
    Stage105 st(c.hp);
    st.g.bossWork[0] = 9;
    st.g.bossTarget.y = c.form;
    st.g.enemyFireTimer[kBoss] = 2;  // the stream does not wait for the timer
    st.Step();
    EXPECT_EQ(st.BossBullets(), 5) << "hp " << c.hp;
    EXPECT_EQ(st.g.bossWork[0], 0);
    EXPECT_EQ(st.g.enemyFireTimer[kBoss], c.wait) << "hp " << c.hp;
    EXPECT_FLOAT_EQ(st.g.bossTarget.y, c.newForm) << "hp " << c.hp << " form " << c.form;
  }
}

TEST(Boss105, BossRingOfFortyNineSlots) {
  Stage105 st(200);
  st.g.bulletNext[kBoss] = 48;
  st.Step();
  EXPECT_EQ(st.g.bulletNext[kBoss], 1);
  EXPECT_EQ(st.g.bulletState[kBoss][48], 1);
  EXPECT_EQ(st.g.bulletState[kBoss][0], 1);
  EXPECT_EQ(st.g.bulletState[kBoss][49], 0);
}

TEST(Boss105, SpiralCounterLeftAboveNineStallsTheBossUntilTheCurtains) {
  Stage105 st(200);
  st.g.bossWork[0] = 12;
  st.g.bossDirX = 2;
  for (int call = 0; call < 200; ++call) st.Frame();
  EXPECT_EQ(st.BossBullets(), 0);
  EXPECT_FLOAT_EQ(st.g.bossPos.x, 150) << "no drift while the counter is not 0";
  st.g.bossHp = 150;
  st.Step();
  EXPECT_EQ(st.g.bossWork[0], 0);
  st.Step();
  EXPECT_FLOAT_EQ(st.g.bossPos.x, 151) << "drifts again once the counter is 0";
}

TEST(Boss105, DriftOnlyOutsideTheSpiral) {
  const struct {
    int work;
    float x;
    uint8_t dir;
    int step;
    float endX;
    uint8_t endDir;
  } cases[] = {
      {0, 150, 2, 1, 151, 2},
      {0, 101, 0, 2, 100, 2},  // reaches the left end and turns
      {0, 199, 2, 2, 200, 0},
      {4, 150, 2, 2, 150, 2},  // a spiral is running: stands still
  };
  for (const auto& c : cases) {
    Stage105 st(140);
    st.g.bossWork[0] = static_cast<int16_t>(c.work);
    st.g.bossPos.x = c.x;
    st.g.bossDirX = c.dir;
    st.g.frameStep = static_cast<uint8_t>(c.step);
    st.g.enemyFireTimer[kBoss] = 50;
    st.Step();
    EXPECT_FLOAT_EQ(st.g.bossPos.x, c.endX) << "from " << c.x;
    EXPECT_EQ(st.g.bossDirX, c.endDir) << "from " << c.x;
  }
  Stage105 st(140);
  st.g.bossDirX = 2;
  st.g.enemyFireTimer[kBoss] = 50;
  st.Step();
  EXPECT_FLOAT_EQ(st.g.enemyPos[kBoss].x, 151) << "the record follows the drift";
}

TEST(Boss105, ArrivalAndInactiveCalls) {
  Stage105 st(200);
  st.g.bossPos.y = 60;
  st.g.bossTriggerY = 0;
  st.Step();
  EXPECT_FLOAT_EQ(st.g.bossPos.y, 75);
  EXPECT_EQ(st.BossBullets(), 0) << "the arrival call fires nothing";

  Stage105 dead(0);
  dead.g.enemyFireTimer[kG1] = 0;
  dead.Step();
  EXPECT_EQ(dead.BossBullets() + dead.FlyingBullets(kG1), 0);

  Stage105 gate(200);
  gate.g.scrollY = 0;
  gate.Step();
  EXPECT_EQ(gate.BossBullets(), 0);
}

TEST(Boss105, CurtainPhaseLayoutsAndDownwardLaser) {
  Stage105 st(140);
  st.g.bossWork[0] = 5;
  st.g.bossWork[1] = 0;
  st.g.enemyFireTimer[kG1] = 0;
  st.g.laserNext = 11;
  st.g.bulletNext[kG1] = 22;  // the guns cycle 25 slots
  st.Step();
  EXPECT_EQ(st.g.bossWork[0], 0);
  EXPECT_EQ(st.FlyingBullets(kG1), 6);
  std::vector<float> xs;
  for (int s : {22, 23, 24, 0, 1, 2}) xs.push_back(st.g.bulletPos[kG1][s].x);
  EXPECT_EQ(xs, (std::vector<float>{25, 75, 125, 175, 225, 275}));
  EXPECT_FLOAT_EQ(st.g.bulletPos[kG1][22].y, 45);
  EXPECT_EQ(st.g.bulletAngle[kG1][0], 180);
  EXPECT_EQ(st.g.bulletKind[kG1][0], 1);
  EXPECT_FLOAT_EQ(st.g.bulletSpeed[kG1][0], 3.5f);
  EXPECT_EQ(st.g.bulletNext[kG1], 3);
  EXPECT_EQ(st.g.enemyFireTimer[kG1], 40);
  EXPECT_EQ(st.g.bossWork[1], 1);
  // The boss's laser: narrow, short, straight down.
  EXPECT_EQ(st.g.laserDuration[11], 75);
  EXPECT_EQ(st.g.laserTimer[11], 75);
  EXPECT_FLOAT_EQ(st.g.laserWidth[11], 3.0f);
  EXPECT_FLOAT_EQ(st.g.laserAngle[11], 180);
  EXPECT_EQ(st.g.laserOwner[11], kBoss);
  EXPECT_EQ(st.g.laserNext, 0);
  EXPECT_EQ(st.g.enemyFireTimer[kBoss], 200);
  EXPECT_EQ(st.BossBullets(), 0);

  st.g.enemyFireTimer[kG1] = 0;
  st.Step();
  EXPECT_EQ(st.g.bulletNext[kG1], 8);
  EXPECT_EQ(st.Xs(kG1, 3, 5), (std::vector<float>{50, 100, 150, 200, 250}));
  EXPECT_EQ(st.g.bossWork[1], 0);
  EXPECT_EQ(st.OpenLasers(), 1) << "the boss's timer holds the next laser";
}

TEST(Boss105, AlternatingCurtainsLeaveTheirGaps) {
  Stage105 st(110);
  st.g.bossWork[1] = 0;
  st.g.enemyFireTimer[kG1] = 0;
  st.g.enemyFireTimer[kG2] = 0;
  st.Step();
  EXPECT_EQ(st.Xs(kG1, 0, 10), (std::vector<float>{25, 50, 75, 100, 125, 175, 200, 225, 250, 275}));
  EXPECT_EQ(st.FlyingBullets(kG2), 0) << "G2 waits for its turn";
  EXPECT_EQ(st.g.enemyFireTimer[kG1], 100);
  EXPECT_EQ(st.g.enemyFireTimer[kG2], 50);
  EXPECT_EQ(st.g.bossWork[1], 1);
  // The boss's aimed triplet.
  EXPECT_EQ(st.Headings(0, 3, 49), std::vector<int>(3, 180));
  EXPECT_EQ(st.Speeds(0, 3, 49), (std::vector<float>{3.5f, 3.7f, 3.9f}));
  EXPECT_EQ(st.Kinds(0, 3, 49), std::vector<int>(3, 0));
  EXPECT_EQ(st.g.enemyFireTimer[kBoss], 30);

  st.g.enemyFireTimer[kG1] = 0;  // G1 is ready but it is G2's turn
  st.g.enemyFireTimer[kG2] = 0;
  st.Step();
  EXPECT_EQ(st.FlyingBullets(kG1), 10);
  EXPECT_EQ(st.Xs(kG2, 0, 9), (std::vector<float>{25, 50, 75, 125, 150, 175, 225, 250, 275}));
  for (int s = 0; s < 9; ++s) {
    EXPECT_EQ(st.g.bulletAngle[kG2][s], 180);
    EXPECT_EQ(st.g.bulletKind[kG2][s], 1);
    EXPECT_FLOAT_EQ(st.g.bulletPos[kG2][s].y, 45);
  }
  EXPECT_EQ(st.g.enemyFireTimer[kG2], 100);
  EXPECT_EQ(st.g.enemyFireTimer[kG1], 50);
  EXPECT_EQ(st.g.bossWork[1], 0);
}

TEST(Boss105, CombAroundTheShipsColumn) {
  Stage105 st(80);
  st.g.bossWork[0] = 3;
  st.g.bossTarget.y = 2.0f;
  st.g.playerPos = {120, 350};
  st.g.enemyFireTimer[kG1] = 0;
  st.Step();
  EXPECT_EQ(st.g.bossWork[0], 0);
  EXPECT_FLOAT_EQ(st.g.bossTarget.y, 1.0f) << "the last phase will begin with the closing spiral";
  EXPECT_EQ(st.Xs(kG1, 0, 5), (std::vector<float>{100, 110, 120, 130, 140}));
  for (int s = 0; s < 5; ++s) {
    EXPECT_EQ(st.g.bulletAngle[kG1][s], 180);
    EXPECT_EQ(st.g.bulletKind[kG1][s], 0);
  }
  // The boss's heavy triplet follows and hurries the next comb.
  const int aim = num::StoreInteger(AngleTo(st.g.bossPos, st.g.playerPos));
  EXPECT_EQ(st.Headings(0, 3, 49), std::vector<int>(3, aim));
  EXPECT_EQ(st.Kinds(0, 3, 49), std::vector<int>(3, 1));
  EXPECT_EQ(st.g.enemyFireTimer[kBoss], 30);
  EXPECT_EQ(st.g.enemyFireTimer[kG1], 5);
}

TEST(Boss105, LastPhaseColumnsSweepOnAlternatingSides) {
  Stage105 st(40);
  st.g.enemyFireTimer[kBoss] = 500;  // only the guns
  st.g.bossTarget.x = 0;
  st.g.playerPos = {150, 350};
  std::vector<float> starts;
  for (int shot = 0; shot < 4; ++shot) {
    st.g.enemyFireTimer[kG1] = 0;
    st.Step();
    starts.push_back(st.g.bulletPos[kG1][shot].x);
    EXPECT_EQ(st.g.enemyFireTimer[kG1], 20);
    EXPECT_EQ(st.g.enemyFireTimer[kG2], 10);
  }
  // Counter 0 takes the ship's x (150, even: left), far off the screen; then 1, 2, 3.
  EXPECT_EQ(starts, (std::vector<float>{150 - 1500, 160, 130, 180}));
  EXPECT_FLOAT_EQ(st.g.bossTarget.x, 4);
  EXPECT_FLOAT_EQ(st.g.bulletPos[kG1][0].y, 45);
  EXPECT_EQ(st.g.bulletKind[kG1][1], 1);
  EXPECT_FLOAT_EQ(st.g.bulletSpeed[kG1][1], 4.0f);
  EXPECT_EQ(st.g.bulletAngle[kG1][1], num::StoreInteger(AngleTo(Point{160, 45}, st.g.playerPos)));
}

TEST(Boss105, ColumnCounterWrapsAtTwentyFive) {
  Stage105 st(40);
  st.g.enemyFireTimer[kBoss] = 500;
  st.g.bossTarget.x = 24;
  st.g.enemyFireTimer[kG1] = 0;
  st.Step();
  EXPECT_FLOAT_EQ(st.g.bulletPos[kG1][0].x, 150 - 240);
  EXPECT_FLOAT_EQ(st.g.bossTarget.x, 0);
}

TEST(Boss105, SecondGunFiresOnlyOnceTheScreenRecordIsGone) {
  Stage105 st(40);
  st.g.enemyFireTimer[kBoss] = 500;
  st.g.bossTarget.x = 3;
  st.g.enemyFireTimer[kG2] = 0;
  st.Step();
  EXPECT_EQ(st.FlyingBullets(kG2), 0);

  st.g.enemyHp[kScreen] = 0;
  st.Step();
  ASSERT_EQ(st.FlyingBullets(kG2), 1);
  // The mirrored count 25 - 3 = 22 is even: left of the middle.
  EXPECT_FLOAT_EQ(st.g.bulletPos[kG2][0].x, 150 - 220);
  EXPECT_FLOAT_EQ(st.g.bulletPos[kG2][0].y, 45);
  EXPECT_EQ(st.g.bulletKind[kG2][0], 1);
  EXPECT_FLOAT_EQ(st.g.bossTarget.x, 3) << "G2 does not advance the counter";
  EXPECT_EQ(st.g.enemyFireTimer[kG2], 20);
  EXPECT_EQ(st.g.enemyFireTimer[kG1], 10);

  // Both ready: G1 fires and holds G2 back for this call.
  st.g.enemyFireTimer[kG1] = 0;
  st.g.enemyFireTimer[kG2] = 0;
  st.Step();
  EXPECT_EQ(st.FlyingBullets(kG1), 1);
  EXPECT_EQ(st.FlyingBullets(kG2), 1);
  EXPECT_EQ(st.g.enemyFireTimer[kG2], 10);
}

TEST(Boss105, GunsHoldTheirOwnFireAboveTheLastPhase) {
  Stage105 st(200);
  st.g.enemyFireTimer[kG1] = 0;
  st.g.enemyFireTimer[kG2] = 0;
  st.g.enemyHp[kScreen] = 0;
  st.Step();
  EXPECT_EQ(st.FlyingBullets(kG1) + st.FlyingBullets(kG2), 0);
}

TEST(Boss105, AWholeFightFrameByFrame) {
  // Guns as the shipped stage has them, a linked pair of side turrets standing above the
  // height at which they open lasers of their own; the record before them standing still. The
  // boss loses one hit point every 12 frames from 200 down to 1; the record before the guns
  // falls at 40.
  Stage105 st(200);
  for (int r = 0; r < kG2; ++r) st.g.enemyPattern[r] = 30;
  st.g.enemyPattern[kG2] = 26;
  st.g.enemyPattern[kG1] = 27;
  st.g.enemyFireTimer[kG1] = st.g.enemyFireTimer[kG2] = 0;
  st.g.bossDirX = 2;
  struct Seen {
    int boss = 0, g1 = 0, g2 = 0, lasers = 0;
    bool drifted = false;
  };
  Seen seen[5];  // by phase: spiral, curtains, alternating, comb, last
  auto phaseOf = [](int hp) { return hp > 150 ? 0 : hp > 125 ? 1 : hp > 100 ? 2 : hp > 50 ? 3 : 4; };
  float formAtLastPhase = -1;
  for (int frame = 0; st.g.bossHp > 0; ++frame) {
    if (frame % 12 == 11) --st.g.bossHp;
    if (st.g.bossHp == 50 && formAtLastPhase < 0) formAtLastPhase = st.g.bossTarget.y;
    if (st.g.bossHp == 40) st.g.enemyHp[kScreen] = 0;
    if (st.g.bossHp == 0) break;
    const int before[3] = {st.g.bulletNext[kBoss], st.g.bulletNext[kG1], st.g.bulletNext[kG2]};
    const int lasers = st.g.laserNext;
    const float x = st.g.bossPos.x;
    st.FightFrame();
    Seen& s = seen[phaseOf(st.g.bossHp)];
    s.boss += st.g.bulletNext[kBoss] != before[0];
    s.g1 += st.g.bulletNext[kG1] != before[1];
    s.g2 += st.g.bulletNext[kG2] != before[2];
    s.lasers += st.g.laserNext != lasers;
    s.drifted |= st.g.bossPos.x != x;
    ASSERT_LT(st.g.bulletNext[kBoss], 49);
    ASSERT_LT(st.g.bulletNext[kG1], 25);
    ASSERT_LT(st.g.bulletNext[kG2], 25);
    ASSERT_GE(st.g.bossPos.x, 100);
    ASSERT_LE(st.g.bossPos.x, 200);
  }
  EXPECT_GT(seen[0].boss, 0);
  EXPECT_EQ(seen[0].g1 + seen[0].g2 + seen[0].lasers, 0) << "the spiral phase is the boss's alone";
  EXPECT_GT(seen[1].g1, 0);
  EXPECT_GT(seen[1].lasers, 0);
  EXPECT_EQ(seen[1].boss + seen[1].g2, 0);
  EXPECT_GT(seen[2].g1, 0);
  EXPECT_GT(seen[2].g2, 0);
  EXPECT_GT(seen[2].boss, 0);
  EXPECT_GT(seen[3].g1, 0);
  EXPECT_GT(seen[3].boss, 0);
  EXPECT_EQ(seen[3].g2, 0);
  EXPECT_GT(seen[4].boss, 0);
  EXPECT_GT(seen[4].g1, 0);
  EXPECT_GT(seen[4].g2, 0) << "G2 joins in once the record before the guns is gone";
  for (int p = 1; p <= 4; ++p) EXPECT_TRUE(seen[p].drifted) << "phase " << p;
  EXPECT_FLOAT_EQ(formAtLastPhase, 1.0f) << "the last phase begins with the closing spiral";
}

}  // namespace
