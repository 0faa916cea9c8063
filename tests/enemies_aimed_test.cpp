// Patterns 3 to 6: one aimed bullet, then a wait by pattern.
#include <gtest/gtest.h>

#include "enemies_fixture.h"

namespace {

TEST(AimedShot, FiresOneBulletAtTheShipAndWaitsByPattern) {
  const struct {
    int p;
    int16_t wait;
  } cases[] = {{3, 190}, {4, 90}, {5, 30}, {6, 10}};
  // Headings run clockwise from 0 at the top, seen from the enemy at (150, 100). They are not
  // brought into 0 to 359: the last ship is 50 to the left and 86.603 up, which gives -30 and not
  // 330.
  const struct {
    Point player;
    int16_t heading;
  } aims[] = {
      {{150, 300}, 180}, {{250, 100}, 90}, {{50, 100}, 270}, {{150, 0}, 0}, {{100, 13.397f}, -30},
  };
  for (const auto& c : cases) {
    for (const auto& aim : aims) {
      EnemyStage st;
      // These patterns scale their drift by the frame step: 2 * 0.5 moves the enemy from 99 to
      // 100.
      st.g.frameStep = 2;
      st.g.scrollSpeed = 0.5f;
      st.g.playerPos = aim.player;
      st.Place(1, c.p, 150, 99);  // the drift brings it to y 100 before it aims
      // The last slot of the ordinary ring, so the shot must wrap the next slot to 0.
      st.g.bulletNext[1] = 24;
      st.Move(1);
      EXPECT_FLOAT_EQ(st.g.enemyPos[1].y, 100);
      EXPECT_EQ(st.FlyingBullets(1), 1);
      EXPECT_EQ(st.g.bulletAngle[1][24], aim.heading) << "pattern " << c.p;
      EXPECT_FLOAT_EQ(st.g.bulletSpeed[1][24], 2.5f);
      EXPECT_EQ(st.g.bulletKind[1][24], 0);
      EXPECT_FLOAT_EQ(st.g.bulletPos[1][24].x, 150);
      EXPECT_FLOAT_EQ(st.g.bulletPos[1][24].y, 105);
      EXPECT_EQ(st.g.bulletNext[1], 0);
      EXPECT_EQ(st.g.enemyFireTimer[1], c.wait) << "pattern " << c.p;
    }
  }
}

TEST(AimedShot, OnlyDriftsWhileItsTimerRuns) {
  for (int p = 3; p <= 6; ++p) {
    EnemyStage st;
    st.g.scrollSpeed = 0.5f;
    // A timer of 1 is enough to hold fire; only 0 lets the enemy shoot.
    st.Place(0, p, 150, 100, 1);
    st.Move(0);
    EXPECT_FLOAT_EQ(st.g.enemyPos[0].y, 100.5f);
    EXPECT_EQ(st.FlyingBullets(0), 0) << "pattern " << p;
    EXPECT_EQ(st.g.enemyFireTimer[0], 1);  // the stage loop counts it down, not the behaviour
  }
}

}  // namespace
