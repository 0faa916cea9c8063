// Patterns 15 to 18: rings of eight bullets.
#include <gtest/gtest.h>

#include <vector>

#include "enemies_fixture.h"

namespace {

const std::vector<int> kFixedRing = {0, 45, 90, 135, 180, 225, 270, 315};

TEST(Ring, EightBulletsBySpeedWaitAndTurn) {
  const struct {
    int p;
    float speed;
    int16_t wait;
    bool aimed;
  } cases[] = {
      {15, 2.5f, 100, false},
      {16, 3.5f, 50, false},
      {17, 2.5f, 100, true},
      {18, 3.5f, 50, true},
  };
  const struct {
    Point player;
    std::vector<int> aimedRing;
  } aims[] = {
      {{50, 100}, {270, 315, 0, 45, 90, 135, 180, 225}},         // turned past 360: kept in 0..359
      {{100, 13.397f}, {-30, 15, 60, 105, 150, 195, 240, 285}},  // negative start stays negative
      {{150, 300}, {180, 225, 270, 315, 0, 45, 90, 135}},
  };
  for (const auto& c : cases) {
    for (const auto& aim : aims) {
      EnemyStage st;
      st.g.playerPos = aim.player;
      st.Place(2, c.p, 150, 100);
      st.g.bulletNext[2] = 20;
      st.Move(2);
      EXPECT_EQ(st.FlyingBullets(2), 8);
      const std::vector<int>& ring = c.aimed ? aim.aimedRing : kFixedRing;
      EXPECT_EQ(st.Headings(2, 20, 8), ring) << "pattern " << c.p;  // slots 20 to 24, then 0 to 2
      EXPECT_EQ(st.g.bulletNext[2], 3);
      for (int s : {20, 21, 22, 23, 24, 0, 1, 2}) {
        EXPECT_FLOAT_EQ(st.g.bulletSpeed[2][s], c.speed);
        EXPECT_EQ(st.g.bulletKind[2][s], 0);
        EXPECT_FLOAT_EQ(st.g.bulletPos[2][s].y, 105);
      }
      EXPECT_EQ(st.g.enemyFireTimer[2], c.wait) << "pattern " << c.p;
    }
  }
}

TEST(Ring, TheTurnedHeadingIsASingleSumRoundedHalfToEven) {
  // The heading to the ship is 138.500015. From 256 up a Single cannot hold the 0.000015, so
  // the sums with 180 and 270 are exactly 318.5 and 408.5 and round to the even 318 and 408
  // (a double sum stays above the half: 319 and 409). Below 256 the sums keep it and round up.
  EnemyStage st;
  st.g.playerPos = {207.5f, 355};
  st.Place(2, 17, 21, 144.2f);
  st.g.bulletNext[2] = 0;
  st.Move(2);
  EXPECT_EQ(st.Headings(2, 0, 8), (std::vector<int>{139, 184, 229, 274, 318, 4, 48, 94}));
}

TEST(Ring, OnlyDriftsWhileItsTimerRuns) {
  EnemyStage st;
  st.g.frameStep = 2;
  st.g.scrollSpeed = 0.25f;
  st.Place(0, 17, 150, 100, 3);
  st.Move(0);
  EXPECT_FLOAT_EQ(st.g.enemyPos[0].y, 100.5f);
  EXPECT_EQ(st.FlyingBullets(0), 0);
}

}  // namespace
