// Boss pattern 100: the sway, the escort's orders by hit points, the strong and the weak fans
// and their waits.
#include <gtest/gtest.h>

#include <vector>

#include "boss_test_stage.h"

namespace {

constexpr int kPattern = 100;

// The rows sit on both sides of each change of order: 113 and 112, 76 and 75, 37 and 36. These fit
// quarters of 150 (112.5, 75 and 37.5), and exactly 75 already takes the lower order. Above 150
// the order stays 3.
TEST(Boss100, EscortOrdersFollowTheBossHitPoints) {
  const struct {
    int hp;
    int pattern;
  } cases[] = {
      {200, 3}, {151, 3}, {150, 3}, {113, 3}, {112, 4}, {76, 4}, {75, 19}, {37, 19}, {36, 21}, {1, 21},
  };
  for (const auto& c : cases) {
    BossStage st(kPattern, c.hp, 6);
    // With six records the boss is the last, record 5. A running timer keeps it from firing, and
    // the orders must go out all the same.
    st.g.enemyFireTimer[5] = 50;
    st.g.enemyPattern[1] = 7;
    st.Step();
    for (int j = 2; j <= 4; ++j) EXPECT_EQ(st.g.enemyPattern[j], c.pattern) << "hp " << c.hp << " record " << j;
    EXPECT_EQ(st.g.enemyPattern[1], 7) << "record N-5 is no escort";
  }
}

// Records 2 and 4 are lost escorts, so the count is 2. Counting on from the old 7 would give 9,
// and including record 1 would give 3. At 120 hit points the order is 3, and the fallen escorts
// get it too.
TEST(Boss100, CountsLostEscortsAndStillOrdersThem) {
  BossStage st(kPattern, 120, 6);
  st.g.enemyFireTimer[5] = 50;
  st.g.enemyHp[2] = 0;
  st.g.enemyHp[4] = 0;
  st.g.enemyHp[1] = 0;   // not an escort: not counted
  st.g.bossWork[0] = 7;  // rebuilt on every call
  st.Step();
  EXPECT_EQ(st.g.bossWork[0], 2);
  EXPECT_EQ(st.g.enemyPattern[2], 3);
  EXPECT_EQ(st.g.enemyPattern[4], 3);
}

// The volley fills slots 48, 49, 0, 1 and 2, which leaves the next free slot at 3. Headings are 10
// apart around 180, and the speeds alternate between 2.0 and 2.2.
TEST(Boss100, StrongFanOfFiveAimedAtTheShip) {
  BossStage st(kPattern, 120);
  st.g.bulletNext[4] = 48;  // the boss ring of 50 wraps
  st.Step();
  EXPECT_EQ(st.BossBullets(), 5);
  EXPECT_EQ(st.Headings(48, 5, 50), (std::vector<int>{160, 170, 180, 190, 200}));
  EXPECT_EQ(st.Speeds(48, 5, 50), (std::vector<float>{2.0f, 2.2f, 2.0f, 2.2f, 2.0f}));
  EXPECT_EQ(st.Kinds(48, 5, 50), (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_EQ(st.g.bulletNext[4], 3);
  EXPECT_FLOAT_EQ(st.g.bulletPos[4][48].x, 150);
  EXPECT_FLOAT_EQ(st.g.bulletPos[4][48].y, 80);
}

// The rows fit half the hit points plus 35, less 20 for each lost escort, plus 10 without the
// alert. For 76 hit points, three lost and the alert on, that is 38 + 35 - 60 = 13. A ship at 150
// still gets the shortened wait.
TEST(Boss100, WaitsAfterTheStrongFan) {
  const struct {
    int hp;
    int lost;
    int alert;
    float shipY;
    int wait;
  } cases[] = {
      {120, 0, 0, 300, 105},                        // 60 + 35 + 10
      {120, 0, 0, 100, 35},                         // a third while the ship is high up
      {120, 0, 0, 150, 35},  {101, 0, 0, 300, 96},  // 95.5 rounds to the even 96
      {151, 1, 1, 300, 90},                         // 90.5 rounds to the even 90
      {76, 3, 1, 300, 13},   {76, 3, 1, 120, 4},    // 13 / 3 = 4.33
  };
  for (const auto& c : cases) {
    BossStage st(kPattern, c.hp);
    st.g.specialAlert = static_cast<uint8_t>(c.alert);
    st.g.playerPos.y = c.shipY;
    // With the default five records the boss is record 4 and its escorts are 3, 2 and 1, taken out
    // in that order.
    for (int j = 0; j < c.lost; ++j) st.g.enemyHp[3 - j] = 0;
    st.Step();
    EXPECT_EQ(st.BossBullets(), 5) << "hp " << c.hp;
    EXPECT_EQ(st.g.enemyFireTimer[4], c.wait) << "hp " << c.hp << " lost " << c.lost << " ship y " << c.shipY;
  }
}

// At 75 hit points the boss has changed to the weak fan, while 76 still gave the strong one. An
// even number of shots 2 apart straddles 180, so none flies along it. Without losses or alert the
// waits fit hit points plus 40: 75 gives 115, and 20 counts as 30 and gives 70.
TEST(Boss100, WeakFanAndItsWait) {
  const struct {
    int hp;
    int lost;
    int alert;
    std::vector<int> headings;
    float speed;
    int wait;
  } cases[] = {
      {75, 0, 0, {175, 177, 179, 181, 183, 185}, 2.5f, 115},
      {20, 0, 0, {175, 177, 179, 181, 183, 185}, 2.5f, 70},  // at least 30 hit points count
      {20, 2, 1, {171, 173, 175, 177, 179, 181, 183, 185, 187, 189}, 3.0f, 35},
  };
  for (const auto& c : cases) {
    BossStage st(kPattern, c.hp);
    st.g.specialAlert = static_cast<uint8_t>(c.alert);
    st.g.playerPos.y = 100;  // the weak fan's wait does not care where the ship is
    for (int j = 0; j < c.lost; ++j) st.g.enemyHp[3 - j] = 0;
    st.Step();
    const int n = static_cast<int>(c.headings.size());
    EXPECT_EQ(st.BossBullets(), n) << "hp " << c.hp;
    EXPECT_EQ(st.Headings(0, n, 50), c.headings) << "hp " << c.hp;
    for (float v : st.Speeds(0, n, 50)) EXPECT_FLOAT_EQ(v, c.speed);
    EXPECT_EQ(st.g.enemyFireTimer[4], c.wait) << "hp " << c.hp;
  }
}

// The first two rows hold back a strong and a weak fan by the timer. The last has an expired
// timer, so only the zero hit points stop it. Step leaves the timer as it found it.
TEST(Boss100, HoldsFireWhileItsTimerRunsAndWhenDestroyed) {
  const struct {
    int hp;
    int16_t timer;
  } cases[] = {{120, 1}, {40, 7}, {0, 0}};
  for (const auto& c : cases) {
    BossStage st(kPattern, c.hp);
    st.g.enemyFireTimer[4] = c.timer;
    st.Step();
    EXPECT_EQ(st.BossBullets(), 0) << "hp " << c.hp;
    EXPECT_EQ(st.g.enemyFireTimer[4], c.timer);
  }
}

// The timer is not set, so it is the entry from y 40 that holds the fan back. Record 2 is an
// escort here, and 60 hit points call for order 19.
TEST(Boss100, EntryPlacesTheBossWithoutFiringButGivesOrders) {
  BossStage st(kPattern, 60);
  st.g.bossPos.y = 40;
  st.Step();
  EXPECT_FLOAT_EQ(st.g.bossPos.y, 75);
  EXPECT_EQ(st.BossBullets(), 0);
  EXPECT_EQ(st.g.enemyPattern[2], 19);
}

// Direction 0 moves left, 2 right and 1 not at all, by one unit for each frame step. From 100.5 a
// step of 2 would reach 98.5, so the boss is stopped at 100 and its direction becomes 2.
TEST(Boss100, SwaysBetweenOneHundredAndTwoHundred) {
  const struct {
    float x;
    uint8_t dir;
    int step;
    float endX;
    uint8_t endDir;
  } cases[] = {
      {100.5f, 0, 2, 100, 2},  // reaches the left end and turns
      {199.5f, 2, 2, 200, 0},
      {150, 2, 1, 151, 2},
      {150, 1, 2, 150, 1},  // no drift
  };
  for (const auto& c : cases) {
    BossStage st(kPattern, 120);
    st.g.bossPos.x = c.x;
    st.g.bossDirX = c.dir;
    st.g.frameStep = static_cast<uint8_t>(c.step);
    st.g.enemyFireTimer[4] = 50;
    st.Step();
    EXPECT_FLOAT_EQ(st.g.bossPos.x, c.endX) << "from " << c.x;
    EXPECT_EQ(st.g.bossDirX, c.endDir) << "from " << c.x;
    EXPECT_FLOAT_EQ(st.g.enemyPos[4].x, 150) << "the boss's own record never moves";
  }
}

TEST(Boss100, ACourseOfFramesKeepsItsRhythm) {
  // Ship low, no losses: a strong fan every 105 frame steps at 120 hit points.
  BossStage st(kPattern, 120);
  std::vector<int> volleys;
  for (int f = 0; f < 400; ++f) {
    const int before = st.g.bulletNext[4];
    st.Frame();
    // A volley takes five slots of a ring of 50, so the next slot always differs after one, even
    // across the wrap. The fifth volley would fall on frame 420, beyond the loop.
    if (st.g.bulletNext[4] != before) volleys.push_back(f);
  }
  EXPECT_EQ(volleys, (std::vector<int>{0, 105, 210, 315}));
}

}  // namespace
