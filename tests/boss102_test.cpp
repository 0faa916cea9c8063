// Boss pattern 102: the strong fixed fan, the stop at an edge, the narrow beam and its arc,
// the five-fans and heavy pairs on the beat counter, and the mode and wobble rules.
#include <gtest/gtest.h>

#include <vector>

#include "boss_test_stage.h"
#include "shell/geometry.h"

namespace {

constexpr int kPattern = 102;

TEST(Boss102, StrongFanIsFixedAndWidensUnderTheAlert) {
  const struct {
    int alert;
    std::vector<int> headings;
  } cases[] = {
      {0, {130, 150, 170, 190, 210, 230}},
      {1, {117, 131, 145, 159, 173, 187, 201, 215, 229, 243}},
  };
  for (const auto& c : cases) {
    BossStage st(kPattern, 150);
    st.g.specialAlert = static_cast<uint8_t>(c.alert);
    st.g.playerPos = {30, 200};  // not aimed: the ship's place does not matter
    st.g.bulletNext[4] = 45;
    st.Step();
    const int n = static_cast<int>(c.headings.size());
    EXPECT_EQ(st.BossBullets(), n);
    EXPECT_EQ(st.Headings(45, n, 50), c.headings);
    for (float v : st.Speeds(45, n, 50)) EXPECT_FLOAT_EQ(v, 2.3f);
    EXPECT_EQ(st.Kinds(45, n, 50), std::vector<int>(n, 0));
    EXPECT_EQ(st.g.bulletNext[4], (45 + n) % 50);
    EXPECT_EQ(st.g.enemyFireTimer[4], 100);
    EXPECT_EQ(st.OpenLasers(), 0);
  }
}

TEST(Boss102, StopsAtTheFirstEdgeOnceWeakUnlessInModeOne) {
  const struct {
    int hp;
    int16_t mark;
    float x;
    uint8_t dir;
    float endX;
  } cases[] = {
      {150, 0, 200, 0, 199},        // strong: sways through the edge
      {149, 0, 200, 0, 200},        // weak, mode 0: holds at the edge
      {149, 0, 100.4f, 2, 100.4f},  // rounds to 100: an edge
      {149, 0, 100.6f, 0, 100},     // not yet at an edge: moves, then clamps
      {100, 14, 100, 2, 100},       // mode 2 holds too
      {40, 7, 100, 2, 101},         // mode 1 sways again
  };
  for (const auto& c : cases) {
    BossStage st(kPattern, c.hp);
    st.g.bossWork[0] = c.mark;
    st.g.bossWork[1] = 5;
    st.g.bossPos.x = c.x;
    st.g.bossDirX = c.dir;
    st.g.enemyFireTimer[4] = 50;
    st.Step();
    EXPECT_FLOAT_EQ(st.g.bossPos.x, c.endX) << "hp " << c.hp << " from " << c.x;
  }
}

TEST(Boss102, TheRecordIsCopiedBeforeTheClamp) {
  BossStage st(kPattern, 200);
  st.g.bossPos.x = 100.5f;
  st.g.bossDirX = 0;
  st.g.enemyFireTimer[4] = 50;
  st.Step();
  EXPECT_FLOAT_EQ(st.g.enemyPos[4].x, 99.5f);
  EXPECT_FLOAT_EQ(st.g.bossPos.x, 100);
  EXPECT_EQ(st.g.bossDirX, 2);
}

TEST(Boss102, WeakBeamOpensAimedInsideItsArc) {
  const struct {
    float shipX;
    int alert;
    float angle;
    int16_t duration;
    int16_t wait;
  } cases[] = {
      {150, 0, 180, 110, 220},  {0, 0, 185, 110, 220},  // far left (A about 209): the arc ends at 185
      {300, 0, 175, 110, 220},  {0, 1, 0, 100, 170},    // under the alert the arc is wide enough to aim
      {-200, 1, 210, 100, 170},
  };
  for (const auto& c : cases) {
    BossStage st(kPattern, 120);
    st.g.bossWork[1] = 5;
    st.g.specialAlert = static_cast<uint8_t>(c.alert);
    st.g.playerPos.x = c.shipX;
    st.g.laserNext = 11;
    st.Step();
    ASSERT_EQ(st.OpenLasers(), 1);
    const float a = AngleTo(st.g.bossPos, st.g.playerPos);
    const float want = c.angle != 0 ? c.angle : a;
    EXPECT_FLOAT_EQ(st.g.laserAngle[11], want) << "ship x " << c.shipX;
    EXPECT_FLOAT_EQ(st.g.laserWidth[11], 3);
    EXPECT_EQ(st.g.laserDuration[11], c.duration);
    EXPECT_EQ(st.g.laserTimer[11], c.duration);
    EXPECT_EQ(st.g.laserOwner[11], 4);
    EXPECT_FLOAT_EQ(st.g.laserOrigin[11].y, 75);
    EXPECT_EQ(st.g.laserNext, 0);
    EXPECT_EQ(st.g.enemyFireTimer[4], c.wait);
  }
}

TEST(Boss102, TheNewestBeamSwingsAfterTheShipWithinItsArc) {
  const struct {
    float angle;
    float shipX;
    int step;
    int alert;
    float want;
  } cases[] = {
      {180, 0, 1, 0, 180.1f},                           // ship to the left (A about 209): turns up the scale
      {180, 0, 2, 0, 180.2f}, {184.95f, 0, 2, 0, 185},  // stops at the arc's end
      {185, 0, 2, 0, 185},    {180, 300, 2, 0, 179.8f},
      {175, 300, 2, 0, 175},  {185, 0, 2, 1, 185.2f},  // the alert's arc reaches 210
      {90, 0, 1, 0, 90.1f},                            // acts on whatever laser the slot holds
  };
  for (const auto& c : cases) {
    BossStage st(kPattern, 200);
    st.g.enemyFireTimer[4] = 50;
    st.g.playerPos.x = c.shipX;
    st.g.frameStep = static_cast<uint8_t>(c.step);
    st.g.specialAlert = static_cast<uint8_t>(c.alert);
    st.g.laserNext = 0;
    st.g.laserAngle[11] = c.angle;  // the slot opened last
    st.Step();
    EXPECT_NEAR(st.g.laserAngle[11], c.want, 1e-4) << "from " << c.angle << " ship x " << c.shipX;
  }
}

TEST(Boss102, ABeamOpenedStraightDownTurnsAtMostFiveDegrees) {
  for (int alert : {0, 1}) {
    BossStage st(kPattern, 140);
    st.g.specialAlert = static_cast<uint8_t>(alert);
    st.g.bossWork[1] = 5;
    st.g.bossPos.x = 100;  // at the edge: the boss holds its place
    st.g.playerPos.x = 100;
    st.Step();
    ASSERT_NEAR(st.g.laserAngle[0], 180, 1e-3);
    st.g.enemyFireTimer[4] = 1000;  // no newer beam takes over the steering
    st.g.playerPos.x = -300;        // far to the left
    for (int f = 0; f < 400; ++f) st.Frame();
    EXPECT_FLOAT_EQ(st.g.laserAngle[0], 185.0f + 25 * alert) << "alert " << alert;
  }
}

TEST(Boss102, FirstWeakCallFiresTheFiveFanAndAPair) {
  const struct {
    int alert;
    std::vector<int> fan;
    float pairSpeed;
  } cases[] = {
      {0, {176, 178, 180, 182, 184}, 3.0f},
      {1, {172, 176, 180, 184, 188}, 3.5f},
  };
  for (const auto& c : cases) {
    BossStage st(kPattern, 149);
    st.g.specialAlert = static_cast<uint8_t>(c.alert);
    st.g.bossWork[0] = 3;  // wobble phase 3: the pair does not open
    st.g.enemyFireTimer[4] = 50;
    st.Step();
    EXPECT_EQ(st.BossBullets(), 7);
    EXPECT_EQ(st.Headings(0, 5, 50), c.fan);
    for (float v : st.Speeds(0, 5, 50)) EXPECT_FLOAT_EQ(v, 2.5f);
    EXPECT_EQ(st.Headings(5, 2, 50), (std::vector<int>{120, 240}));
    for (float v : st.Speeds(5, 2, 50)) EXPECT_FLOAT_EQ(v, c.pairSpeed);
    EXPECT_EQ(st.Kinds(5, 2, 50), (std::vector<int>{1, 1}));
    EXPECT_EQ(st.g.bossWork[1], 24);
  }
}

TEST(Boss102, HeavyPairOpensWithTheWobble) {
  const struct {
    int16_t mark;
    std::vector<int> headings;
  } cases[] = {
      {14, {117, 243}},  // r 0: d = 3
      {15, {118, 242}},
      {17, {120, 240}},  // r 3
      {20, {117, 243}},  // r 6
  };
  for (const auto& c : cases) {
    BossStage st(kPattern, 100);
    st.g.bossWork[0] = c.mark;
    st.g.bossWork[1] = 13;
    st.g.enemyFireTimer[4] = 50;
    st.Step();
    ASSERT_EQ(st.BossBullets(), 2) << "mark " << c.mark;
    EXPECT_EQ(st.Headings(0, 2, 50), c.headings) << "mark " << c.mark;
    EXPECT_EQ(st.g.bossWork[1], 36);
  }
}

TEST(Boss102, TheBeatNeverSkipsAMultipleOfTwelve) {
  const struct {
    int16_t beat;
    int step;
    int16_t after;
    int bullets;
  } cases[] = {
      {13, 2, 36, 2},                                        // 13 goes to 12, not 11: a pair, then +24
      {14, 2, 12 + 24, 2}, {15, 2, 13, 0},   {1, 2, 24, 7},  // to 0: the five-fan and a pair
      {0, 2, 24, 7},       {217, 1, 0, 2},                   // 216 + 24 wraps to 0 at 240
      {121, 1, 144, 2},    {120, 1, 119, 0},
  };
  for (const auto& c : cases) {
    BossStage st(kPattern, 140);
    st.g.bossWork[1] = c.beat;
    st.g.frameStep = static_cast<uint8_t>(c.step);
    st.g.enemyFireTimer[4] = 50;
    st.Step();
    EXPECT_EQ(st.g.bossWork[1], c.after) << "from " << c.beat;
    EXPECT_EQ(st.BossBullets(), c.bullets) << "from " << c.beat;
  }
}

// With the beat wrapped to 0 after a pair, the next call fires the five-fan and the pair, and
// the five-fans come a fixed number of calls apart.
TEST(Boss102, FiveFansComeTwoHundredSeventeenCallsApart) {
  const struct {
    int alert;
    int gap;
  } cases[] = {{0, 217}, {1, 73}};
  for (const auto& c : cases) {
    BossStage st(kPattern, 140);
    st.g.specialAlert = static_cast<uint8_t>(c.alert);
    std::vector<int> fans;
    for (int f = 0; f < 700; ++f) {
      const int before = st.g.bulletNext[4];
      st.Frame();
      const int fired = (st.g.bulletNext[4] - before + 50) % 50;
      if (fired == 7) fans.push_back(f);
      ASSERT_TRUE(fired == 0 || fired == 2 || fired == 7) << "frame " << f;
    }
    ASSERT_GE(fans.size(), 3u);
    for (size_t i = 1; i < fans.size(); ++i) EXPECT_EQ(fans[i] - fans[i - 1], c.gap) << "alert " << c.alert;
  }
}

TEST(Boss102, ModeAndWobbleRules) {
  const struct {
    int hp;
    int16_t start;
    std::vector<int16_t> marks;
  } cases[] = {
      {100, 3, {11, 19, 20, 14, 15}},  // up to mode 2, then the wobble cycles 5, 6, 0, 1
      {50, 20, {10, 10, 10}},          // mode 1, r = 3 from 50 down
      {50, 3, {10, 10}},
      {120, 10, {3, 3}},    // mode 1 above 110 drops to mode 0
      {120, 17, {17, 17}},  // mode 2 above 110 stays, r = 3
      {110, 0, {8, 16, 17, 18}},
  };
  for (const auto& c : cases) {
    BossStage st(kPattern, c.hp);
    st.g.bossWork[0] = c.start;
    st.g.bossWork[1] = 5;
    st.g.enemyFireTimer[4] = 50;
    std::vector<int16_t> seen;
    for (size_t i = 0; i < c.marks.size(); ++i) {
      st.Step();
      seen.push_back(st.g.bossWork[0]);
    }
    EXPECT_EQ(seen, c.marks) << "hp " << c.hp << " from " << c.start;
  }
}

TEST(Boss102, EntryAndDestructionStopTheVolleysButNotTheBeam) {
  const struct {
    int hp;
    float y;
  } cases[] = {{120, 40}, {0, 75}};
  for (const auto& c : cases) {
    BossStage st(kPattern, c.hp);
    st.g.bossPos.y = c.y;
    st.g.laserNext = 1;
    st.g.laserAngle[0] = 180;
    st.g.playerPos.x = 0;
    st.Step();
    EXPECT_FLOAT_EQ(st.g.bossPos.y, 75);
    EXPECT_EQ(st.BossBullets(), 0);
    EXPECT_EQ(st.OpenLasers(), 0);
    EXPECT_FLOAT_EQ(st.g.laserAngle[0], 180.1f);
  }
}

}  // namespace
