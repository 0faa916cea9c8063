// Patterns 26 to 29: sideways laser turrets in linked pairs.
#include <gtest/gtest.h>

#include "enemies_fixture.h"

namespace {

// Covers turrets that fire sideways, two patterns that only drift and two that also move toward
// the ship's height. A call moves the turret first and opens the laser from the new y. Following
// depends on the fire timer, and firing needs the timer at 0 and enough depth on the screen.
TEST(SideTurret, HeadingAndFollowingByPattern) {
  const struct {
    int p;
    float heading;
    bool follows;
  } cases[] = {
      {26, 90, false},
      {27, 270, false},
      {28, 270, true},
      {29, 270, true},
  };
  for (const auto& c : cases) {
    EnemyStage st;
    st.g.frameStep = 2;
    st.g.scrollSpeed = 0.5f;
    st.g.playerPos = {150, 300};
    st.Place(1, c.p, 20, 99, 100);
    st.Move(1);  // waiting: drift, and for 28 and 29 follow the ship down by 1.7
    const float waited = c.follows ? 101.7f : 100;
    EXPECT_FLOAT_EQ(st.g.enemyPos[1].y, waited) << "pattern " << c.p;
    EXPECT_EQ(st.OpenLasers(), 0);
    st.g.enemyFireTimer[1] = 0;
    st.Move(1);
    // The firing call moves too: a follower goes 99, 101.7, 104.4, while the others go 99, 100,
    // 101.
    const float fired = waited + 1 + (c.follows ? 1.7f : 0);
    EXPECT_FLOAT_EQ(st.g.enemyPos[1].y, fired) << "pattern " << c.p;
    EXPECT_EQ(st.OpenLasers(), 1);
    EXPECT_FLOAT_EQ(st.g.laserAngle[0], c.heading) << "pattern " << c.p;
    EXPECT_EQ(st.g.laserOwner[0], 1);
    EXPECT_EQ(st.g.laserDuration[0], 100);
    EXPECT_FLOAT_EQ(st.g.laserWidth[0], 5);
    EXPECT_FLOAT_EQ(st.g.laserOrigin[0].y, fired);
    EXPECT_EQ(st.g.enemyFireTimer[1], 200);
  }
}

TEST(SideTurret, FollowsOnlyWhenItsNextLaserDrawsNear) {
  const struct {
    int16_t timer;
    // A timer of 100 is the highest here that lets it follow, and 101 already holds it still. The
    // ship at 30 gives the upward step, 100 - 1.7 = 98.3.
    float playerY, y;
  } cases[] = {
      {150, 300, 100}, {101, 300, 100}, {100, 300, 101.7f}, {60, 30, 98.3f}, {1024, 300, 100},
  };
  for (const auto& c : cases) {
    EnemyStage st;
    st.g.frameStep = 2;  // the 1.7 is per call, not per frame step
    st.g.playerPos = {150, c.playerY};
    st.Place(0, 28, 280, 100, c.timer);
    st.Move(0);
    EXPECT_FLOAT_EQ(st.g.enemyPos[0].y, c.y) << "timer " << c.timer;
  }
}

// The step down and the step up are tested one after the other, the second against the new height.
// From 100 it goes down to 101.7, is then below the ship at 100.5, and goes back to 100 within the
// same call.
TEST(SideTurret, NearTheShipsHeightTheTwoStepsUndoEachOther) {
  EnemyStage st;
  st.g.playerPos = {150, 100.5f};
  st.Place(0, 29, 280, 100, 50);
  for (int i = 0; i < 5; ++i) {
    st.Move(0);
    EXPECT_NEAR(st.g.enemyPos[0].y, 100, 1e-4);
  }
}

TEST(SideTurret, OpensNothingAboveFifty) {
  for (int p = 26; p <= 29; ++p) {
    EnemyStage st;
    // With the ship lower down, a follower would step from 49.9 to 51.6 and cross the line before
    // the check.
    st.g.playerPos = {150, 30};  // 28 and 29 follow the ship up, away from the line
    st.Place(0, p, 20, 49.9f);
    st.Move(0);
    EXPECT_EQ(st.OpenLasers(), 0) << "pattern " << p;
    EXPECT_EQ(st.g.enemyFireTimer[0], 0);
  }
}

TEST(SideTurret, LinkedPairsFireAcrossTheCorridor) {
  EnemyStage st(6);
  st.g.playerPos = {150, 300};
  st.Place(1, 26, 20, 120);
  st.Place(2, 27, 280, 120);
  st.Place(3, 28, 20, 120);
  st.Place(4, 29, 280, 120);
  for (int e = 1; e <= 4; ++e) st.Move(e);
  const struct {
    int owner;
    float heading, y;
  } lasers[] = {
      {1, 90, 120},
      {2, 270, 120},
      {3, 270, 121.7f},
      {4, 270, 121.7f},
  };
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(st.g.laserOwner[k], lasers[k].owner);
    EXPECT_FLOAT_EQ(st.g.laserAngle[k], lasers[k].heading);
    EXPECT_FLOAT_EQ(st.g.laserOrigin[k].y, lasers[k].y);
  }
  // Exact equality holds because both start at the same y and go through the same float steps.
  EXPECT_EQ(st.g.enemyPos[3].y, st.g.enemyPos[4].y);  // a following pair stays level
}

}  // namespace
