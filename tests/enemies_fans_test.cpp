// Patterns 7 to 10: settle at y 75 and fire a fan.
#include <gtest/gtest.h>

#include <vector>

#include "enemies_fixture.h"

namespace {

// Drives the enemies that stop at y 75 through their whole life: the fall to the line, the wait
// there, the volley and, for the earlier records, the slow creep that ends in a second fall.
// Position and enemyFireTimer together decide what a call does, so the tests set both by hand.
// Headings run clockwise from 0 at the top, and a fan is spread evenly around its centre: four
// bullets 10 degrees apart around 270 start at 255.
TEST(SettleAndFan, FanHeadingsByPattern) {
  const struct {
    int p;
    std::vector<int> headings;
  } cases[] = {
      {7, {255, 265, 275, 285}},  // aimed at the ship on the left (270)
      {8, {165, 175, 185, 195}},  // straight down
      {9, {255, 270, 285}},
      {10, {165, 180, 195}},
  };
  for (const auto& c : cases) {
    EnemyStage st(5);
    st.g.playerPos = {50, 75};
    st.Place(3, c.p, 150, 75);  // an escort record: it holds the line, level with the ship
    st.g.bulletNext[3] = 23;
    st.Move(3);
    const int n = static_cast<int>(c.headings.size());
    EXPECT_EQ(st.FlyingBullets(3), n) << "pattern " << c.p;
    EXPECT_EQ(st.Headings(3, 23, n), c.headings) << "pattern " << c.p;
    for (int i = 0; i < n; ++i) {
      // Starting at slot 23 forces the wrap: four bullets land in 23, 24, 0 and 1 and leave
      // bulletNext at 2.
      const int s = (23 + i) % 25;
      EXPECT_FLOAT_EQ(st.g.bulletSpeed[3][s], 2.5f);
      EXPECT_EQ(st.g.bulletKind[3][s], 0);
      EXPECT_FLOAT_EQ(st.g.bulletPos[3][s].y, 80);
    }
    EXPECT_EQ(st.g.bulletNext[3], (23 + n) % 25);
    EXPECT_EQ(st.g.enemyFireTimer[3], 100);
  }
}

TEST(SettleAndFan, CreepsDownATenthPerVolleyBeforeFiring) {
  EnemyStage st(5);
  st.g.frameStep = 2;
  st.Place(0, 7, 150, 75);
  st.Move(0);
  EXPECT_FLOAT_EQ(st.g.enemyPos[0].y, 75.2f);
  // Bullets start 5 below the enemy, so 80.2 rather than 80 shows that the creep of 0.1 *
  // frameStep comes before the shot.
  EXPECT_FLOAT_EQ(st.g.bulletPos[0][0].y, 80.2f);
}

TEST(SettleAndFan, ComesDownToExactlySeventyFiveWithoutFiring) {
  EnemyStage st;
  st.g.frameStep = 2;
  st.g.scrollSpeed = 0.5f;
  st.Place(0, 7, 150, -9.5f);
  float y = -9.5f;
  // Each call falls 2 * (1 + 0.5) = 3, so the loop ends at 74.5. A full step from there would
  // reach 77.5, and the next call must cut it short at exactly 75.
  while (y + 3 < 75) {
    st.Move(0);
    y += 3;
    ASSERT_FLOAT_EQ(st.g.enemyPos[0].y, y);
    ASSERT_EQ(st.FlyingBullets(0), 0);
  }
  st.Move(0);
  EXPECT_EQ(st.g.enemyPos[0].y, 75.0f);
  EXPECT_EQ(st.FlyingBullets(0), 0);
  st.Move(0);  // settled: now it fires
  EXPECT_EQ(st.FlyingBullets(0), 4);
}

TEST(SettleAndFan, HoldsTheLineAgainstTheScrollWhileWaiting) {
  EnemyStage st;
  st.g.scrollSpeed = 1;
  // Half a unit below the line still counts as settled, so neither the fall nor the scroll may
  // move it.
  st.Place(0, 9, 150, 75.5f, 60);
  for (int i = 0; i < 20; ++i) st.Move(0);
  EXPECT_FLOAT_EQ(st.g.enemyPos[0].y, 75.5f);
  EXPECT_EQ(st.FlyingBullets(0), 0);
}

TEST(SettleAndFan, TheLastThreeRecordsNeverLeaveTheLine) {
  const struct {
    int e;
    bool creeps;
  } cases[] = {{0, true}, {1, true}, {2, false}, {3, false}, {4, false}};
  for (const auto& c : cases) {
    EnemyStage st(5);
    st.g.frameStep = 2;
    st.g.scrollSpeed = 0.5f;
    st.Place(c.e, 8, 150, 75);
    for (int volley = 0; volley < 12; ++volley) {
      // Clearing the timer makes the first call fire; the second then runs with the fresh wait and
      // must not move a record that holds the line.
      st.g.enemyFireTimer[c.e] = 0;
      st.Move(c.e);
      st.Move(c.e);  // waiting in between
    }
    if (c.creeps) {
      EXPECT_GT(st.g.enemyPos[c.e].y, 76) << "record " << c.e;
    } else {
      EXPECT_EQ(st.g.enemyPos[c.e].y, 75.0f) << "record " << c.e;
    }
    // The 48 bullets overwrite older ones in the 25 slots, so the count stops at 25.
    EXPECT_EQ(st.FlyingBullets(c.e), 25) << "record " << c.e;
    EXPECT_EQ(st.g.bulletNext[c.e], 48 % 25) << "record " << c.e;  // 12 volleys of 4
  }
}

TEST(SettleAndFan, FallsAwayOnceItHasCreptPastTheLineAndKeepsFiring) {
  EnemyStage st(5);
  st.g.scrollSpeed = 0.5f;
  // One creep of 0.1 takes it past 76, where the hold ends.
  st.Place(0, 10, 150, 75.95f);
  st.Move(0);
  EXPECT_FLOAT_EQ(st.g.enemyPos[0].y, 76.05f);
  EXPECT_EQ(st.FlyingBullets(0), 3);
  st.Move(0);  // waiting: it falls by frameStep * (1 + scrollSpeed)
  EXPECT_FLOAT_EQ(st.g.enemyPos[0].y, 77.55f);
  EXPECT_EQ(st.FlyingBullets(0), 3);
  st.g.enemyFireTimer[0] = 0;
  st.Move(0);  // falls, creeps and fires again
  EXPECT_FLOAT_EQ(st.g.enemyPos[0].y, 79.15f);
  EXPECT_EQ(st.FlyingBullets(0), 6);
}

}  // namespace
