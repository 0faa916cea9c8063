// Patterns 23 to 25: bursts of heavy aimed bullets, paced by the slot ring.
#include <gtest/gtest.h>

#include <vector>

#include "enemies_fixture.h"

namespace {

// The wait after each of `shots` bullets, the timer being run down to 0 before every call.
std::vector<int> Waits(EnemyStage& st, int e, int shots) {
  std::vector<int> waits;
  for (int i = 0; i < shots; ++i) {
    st.g.enemyFireTimer[e] = 0;
    st.Move(e);
    waits.push_back(st.g.enemyFireTimer[e]);
  }
  return waits;
}

TEST(HeavyBurst, BurstsOfFiveThenAPauseByPattern) {
  const struct { int p, pause; } cases[] = {{23, 95}, {24, 45}, {25, 15}};
  for (const auto& c : cases) {
    EnemyStage st;
    st.g.playerPos = {150, 300};
    st.Place(0, c.p, 150, 100);
    EXPECT_EQ(Waits(st, 0, 10), (std::vector<int>{5, 5, 5, 5, c.pause, 5, 5, 5, 5, c.pause})) << "pattern " << c.p;
    for (int s = 0; s < 10; ++s) {
      EXPECT_EQ(st.g.bulletKind[0][s], 1);
      EXPECT_FLOAT_EQ(st.g.bulletSpeed[0][s], 2.5f);
      EXPECT_EQ(st.g.bulletAngle[0][s], 180);
    }
  }
}

TEST(HeavyBurst, TheRingDecidesWhereABurstEnds) {
  EnemyStage st;
  st.Place(3, 24, 150, 100);
  st.g.bulletNext[3] = 3;  // a boss rewrote it, or an earlier pattern left it here
  EXPECT_EQ(Waits(st, 3, 3), (std::vector<int>{5, 45, 5}));
  st.g.bulletNext[3] = 24;  // the wrap to slot 0 also ends a burst
  EXPECT_EQ(Waits(st, 3, 1), (std::vector<int>{45}));
  EXPECT_EQ(st.g.bulletNext[3], 0);
}

TEST(HeavyBurst, OnlyDriftsWhileItsTimerRuns) {
  EnemyStage st;
  st.g.frameStep = 2;
  st.g.scrollSpeed = 1;
  st.Place(0, 23, 150, 100, 4);
  st.Move(0);
  EXPECT_FLOAT_EQ(st.g.enemyPos[0].y, 102);
  EXPECT_EQ(st.FlyingBullets(0), 0);
}

}  // namespace
