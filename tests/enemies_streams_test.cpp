// Patterns 19 to 22: five bullets at the ship, each slower than the one before.
#include <gtest/gtest.h>

#include "enemies_fixture.h"

namespace {

// Checks that one call releases the whole stream, each bullet 0.2 slower than the last so that
// they spread out in flight. The patterns differ only in bullet kind and wait.
TEST(Stream, FiveBulletsOfFallingSpeedFromOneSpot) {
  const struct {
    int p;
    uint8_t kind;
    int16_t wait;
  } cases[] = {{19, 1, 75}, {20, 1, 50}, {21, 0, 75}, {22, 0, 50}};
  const float speeds[] = {3.0f, 2.8f, 2.6f, 2.4f, 2.2f};
  for (const auto& c : cases) {
    EnemyStage st;
    // The aim is taken from the enemy's own position: the bullets start 5 lower, and from there
    // the heading would not be 90.
    st.g.playerPos = {250, 100};  // straight to the right
    st.Place(1, c.p, 150, 100);
    st.g.bulletNext[1] = 22;
    st.Move(1);
    EXPECT_EQ(st.FlyingBullets(1), 5);
    for (int i = 0; i < 5; ++i) {
      const int s = (22 + i) % 25;
      EXPECT_FLOAT_EQ(st.g.bulletSpeed[1][s], speeds[i]) << "pattern " << c.p << " bullet " << i;
      EXPECT_EQ(st.g.bulletAngle[1][s], 90);
      EXPECT_EQ(st.g.bulletKind[1][s], c.kind) << "pattern " << c.p;
      EXPECT_FLOAT_EQ(st.g.bulletPos[1][s].x, 150);
      EXPECT_FLOAT_EQ(st.g.bulletPos[1][s].y, 105);
    }
    EXPECT_EQ(st.g.bulletNext[1], 2);
    EXPECT_EQ(st.g.enemyFireTimer[1], c.wait) << "pattern " << c.p;
  }
}

TEST(Stream, OnlyDriftsWhileItsTimerRuns) {
  EnemyStage st;
  st.g.scrollSpeed = 0.5f;
  st.Place(0, 20, 150, 100, 1024);
  st.Move(0);
  EXPECT_FLOAT_EQ(st.g.enemyPos[0].y, 100.5f);
  EXPECT_EQ(st.FlyingBullets(0), 0);
  // The call leaves the running timer alone, so the countdown has to happen elsewhere.
  EXPECT_EQ(st.g.enemyFireTimer[0], 1024);
}

}  // namespace
