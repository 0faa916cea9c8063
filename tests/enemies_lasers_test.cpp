// Patterns 11 to 14: enemies that open one or two lasers.
#include <gtest/gtest.h>

#include <vector>

#include "enemies_fixture.h"

namespace {

// Checks when a laser enemy fires, where its beams point and which slots they take. Unlike the
// bullet rings, which are kept per enemy, the 12 laser slots are shared, so laserOwner ties a beam
// to its enemy and laserNext carries on from one enemy's call to the next.
TEST(LaserEnemy, OpensItsBeamsByPattern) {
  const struct {
    int p;
    std::vector<float> headings;
  } cases[] = {
      {11, {90}},        // aimed at the ship on the right
      {12, {180}},       // straight down
      {13, {80, 100}},   // aimed, 20 degrees apart
      {14, {170, 190}},  // downward pair
  };
  for (const auto& c : cases) {
    EnemyStage st;
    st.g.frameStep = 2;
    st.g.scrollSpeed = 0.5f;
    // The enemy drifts 2 * 0.5 = 1 down to y 101 before it aims, which puts it level with the
    // ship. Aiming from the old y of 100 would miss 90 by more than the tolerance.
    st.g.playerPos = {250, 101};
    st.g.laserNext = 11;
    st.Place(2, c.p, 150, 100);
    st.Move(2);
    const int n = static_cast<int>(c.headings.size());
    EXPECT_EQ(st.OpenLasers(), n) << "pattern " << c.p;
    for (int i = 0; i < n; ++i) {
      // A pair that starts at slot 11 takes 11 and 0, leaving laserNext at 1.
      const int k = (11 + i) % 12;
      EXPECT_NEAR(st.g.laserAngle[k], c.headings[i], 0.001) << "pattern " << c.p;
      EXPECT_EQ(st.g.laserOwner[k], 2);
      EXPECT_EQ(st.g.laserDuration[k], 100);
      EXPECT_EQ(st.g.laserTimer[k], 100);
      EXPECT_FLOAT_EQ(st.g.laserWidth[k], 5);
      EXPECT_FLOAT_EQ(st.g.laserOrigin[k].x, 150);
      EXPECT_FLOAT_EQ(st.g.laserOrigin[k].y, 101);  // where the drift left it
    }
    EXPECT_EQ(st.g.laserNext, (11 + n) % 12);
    EXPECT_EQ(st.g.enemyFireTimer[2], 200);
    EXPECT_EQ(st.FlyingBullets(2), 0);
  }
}

// With no scroll the enemy stays at the given y, so the limit is tested exactly: -10 opens and
// -10.5 does not. A call that opens nothing must leave the timer as it was.
TEST(LaserEnemy, OpensNothingAboveMinusTenOrWhileItsTimerRuns) {
  const struct {
    int p;
    float y;
    int16_t timer;
    bool opens;
  } cases[] = {
      {12, -150, 0, false}, {12, -10.5f, 0, false}, {12, -10, 0, true},    {11, -10, 0, true},
      {13, -11, 0, false},  {14, 200, 1, false},    {11, 200, 200, false}, {14, 200, 0, true},
  };
  for (const auto& c : cases) {
    EnemyStage st;
    st.Place(0, c.p, 150, c.y, c.timer);
    st.Move(0);
    EXPECT_EQ(st.OpenLasers() != 0, c.opens) << "pattern " << c.p << " at y " << c.y;
    EXPECT_EQ(st.g.enemyFireTimer[0], c.opens ? 200 : c.timer);
  }
}

TEST(LaserEnemy, LasersOfOneFrameTakeConsecutiveSlotsAroundTheRing) {
  EnemyStage st(6);
  st.g.laserNext = 9;
  // Each enemy gets its own x, so the origin shows whose beam fills a slot.
  for (int e = 0; e < 5; ++e) st.Place(e, 11, 30.0f * e + 20, 100);
  for (int e = 0; e < 5; ++e) st.Move(e);
  const int slots[] = {9, 10, 11, 0, 1};
  for (int e = 0; e < 5; ++e) {
    EXPECT_EQ(st.g.laserOwner[slots[e]], e);
    EXPECT_FLOAT_EQ(st.g.laserOrigin[slots[e]].x, 30.0f * e + 20);
  }
  EXPECT_EQ(st.g.laserNext, 2);
}

}  // namespace
