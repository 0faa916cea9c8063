// The dispatch, the spawn steps, the barrier pattern and the patterns that do nothing.
#include <gtest/gtest.h>

#include "enemies_fixture.h"

namespace {

// The bullet starts 5 below the origin it is given, so 12.5 becomes 17.5. A slot is reused as it
// stands, which is why the spawn must also reset the old bounce count.
TEST(SpawnBullet, PlacesTheBulletBelowItsOriginAndTakesTheNextSlot) {
  EnemyStage st;
  st.g.bulletNext[1] = 7;
  st.g.bulletBounces[1][7] = 3;  // left over from an earlier bullet
  SpawnBullet(st.g, 1, Point{40.25f, 12.5f}, 2.75f, 33.0, 1, 25);
  EXPECT_FLOAT_EQ(st.g.bulletPos[1][7].x, 40.25f);
  EXPECT_FLOAT_EQ(st.g.bulletPos[1][7].y, 17.5f);
  EXPECT_FLOAT_EQ(st.g.bulletSpeed[1][7], 2.75f);
  EXPECT_EQ(st.g.bulletAngle[1][7], 33);
  EXPECT_EQ(st.g.bulletKind[1][7], 1);
  EXPECT_EQ(st.g.bulletState[1][7], 1);
  EXPECT_EQ(st.g.bulletBounces[1][7], 0);
  EXPECT_EQ(st.g.bulletNext[1], 8);
  EXPECT_EQ(st.FlyingBullets(0), 0);  // other enemies untouched
}

// A tie goes to the even neighbour: 192.5 gives 192 but 193.5 gives 194. Negative headings stay
// negative.
TEST(SpawnBullet, RoundsHeadingsHalfToEven) {
  const struct {
    double heading;
    int16_t stored;
  } cases[] = {
      {192.5, 192}, {193.5, 194}, {-0.5, 0}, {-1.5, -2}, {-30.4, -30}, {269.6, 270}, {44.49, 44},
  };
  for (const auto& c : cases) {
    EnemyStage st;
    SpawnBullet(st.g, 0, st.g.enemyPos[0], 2.5f, c.heading, 0, 25);
    EXPECT_EQ(st.g.bulletAngle[0][0], c.stored) << "heading " << c.heading;
  }
}

TEST(SpawnBullet, TheTwentySixthBulletOverwritesSlotZero) {
  EnemyStage st;
  // The last argument is the ring size. Slots 0 to 24 fill up and the next slot wraps to 0.
  for (int i = 0; i < 25; ++i) SpawnBullet(st.g, 2, Point{0, 0}, 2.5f, i, 0, 25);
  EXPECT_EQ(st.g.bulletNext[2], 0);
  EXPECT_EQ(st.FlyingBullets(2), 25);
  SpawnBullet(st.g, 2, Point{99, 50}, 3.5f, 200.0, 1, 25);
  EXPECT_EQ(st.g.bulletAngle[2][0], 200);
  EXPECT_FLOAT_EQ(st.g.bulletPos[2][0].x, 99);
  EXPECT_EQ(st.g.bulletKind[2][0], 1);
  EXPECT_EQ(st.g.bulletNext[2], 1);
  EXPECT_EQ(st.g.bulletState[2][25], 0);  // slots past the ordinary ring are never used
  // Still 25, because the new bullet replaced one that was flying; the spawn does not look for a
  // free slot.
  EXPECT_EQ(st.FlyingBullets(2), 25);
}

TEST(SpawnBullet, ABossRingOfFiftyUsesEverySlot) {
  EnemyStage st;
  // Starting at 48, the two spawns take slots 48 and 49 and then wrap, so the larger ring uses
  // slots that the ordinary one leaves alone.
  st.g.bulletNext[4] = 48;
  SpawnBullet(st.g, 4, Point{0, 0}, 2, 0, 0, 50);
  SpawnBullet(st.g, 4, Point{0, 0}, 2, 0, 0, 50);
  EXPECT_EQ(st.g.bulletState[4][48], 1);
  EXPECT_EQ(st.g.bulletState[4][49], 1);
  EXPECT_EQ(st.g.bulletNext[4], 0);
}

// Unlike a bullet, a beam starts exactly at the enemy's position, with no offset of 5. Timer and
// duration start equal.
TEST(SpawnLaser, OpensABeamOfOneHundredStepsAtTheEnemy) {
  EnemyStage st;
  st.g.enemyPos[3] = {120.5f, 60.25f};
  st.g.laserNext = 4;
  SpawnLaser(st.g, 3, 33.75f);
  EXPECT_EQ(st.g.laserDuration[4], 100);
  EXPECT_EQ(st.g.laserTimer[4], 100);
  EXPECT_FLOAT_EQ(st.g.laserWidth[4], 5.0f);
  EXPECT_EQ(st.g.laserOwner[4], 3);
  EXPECT_FLOAT_EQ(st.g.laserOrigin[4].x, 120.5f);
  EXPECT_FLOAT_EQ(st.g.laserOrigin[4].y, 60.25f);
  EXPECT_FLOAT_EQ(st.g.laserAngle[4], 33.75f);  // not rounded
  EXPECT_EQ(st.g.laserNext, 5);
}

TEST(SpawnLaser, TheTwelfthLaserAfterAnotherReusesItsSlot) {
  EnemyStage st;
  st.g.laserNext = 9;
  SpawnLaser(st.g, 0, 10);
  // One spawn plus these eleven make twelve, a full round of the slots, so the next slot is 9
  // again while slot 9 still belongs to enemy 0.
  for (int i = 0; i < 11; ++i) SpawnLaser(st.g, 1, 20);
  EXPECT_EQ(st.g.laserNext, 9);
  EXPECT_EQ(st.g.laserOwner[9], 0);
  st.g.laserTimer[9] = 40;  // still open
  // The beam in slot 9 has 40 steps left and is replaced all the same.
  SpawnLaser(st.g, 2, 30);
  EXPECT_EQ(st.g.laserOwner[9], 2);
  EXPECT_EQ(st.g.laserTimer[9], 100);
  EXPECT_FLOAT_EQ(st.g.laserAngle[9], 30);
  EXPECT_EQ(st.g.laserNext, 10);
}

TEST(MoveEnemy, BarrierDriftsByTheScrollSpeedWhateverTheFrameStep) {
  for (int frameStep : {1, 2}) {
    EnemyStage st;
    st.g.frameStep = static_cast<uint8_t>(frameStep);
    st.g.scrollSpeed = 0.75f;
    st.Place(0, 99, 100, 20);
    st.Move(0);
    st.Move(0);
    // Two moves of 0.75 each take y from 20 to 21.5 for both frame steps, whereas the aimed
    // patterns multiply their drift by the step.
    EXPECT_FLOAT_EQ(st.g.enemyPos[0].y, 21.5f) << "frameStep " << frameStep;
    EXPECT_FLOAT_EQ(st.g.enemyPos[0].x, 100);
    EXPECT_EQ(st.FlyingBullets(0), 0);
    EXPECT_EQ(st.OpenLasers(), 0);
  }
}

TEST(MoveEnemy, UnusedPatternsDoNothingAtAll) {
  for (int p : {30, 31, 50, 98, 104, 107, 200, 255}) {
    EnemyStage st;
    st.g.frameStep = 2;
    // Speed and frame step are both non-zero, so even a plain drift would show up as a changed y.
    st.g.scrollSpeed = 1;
    st.Place(1, p, 80, 40);
    st.Move(1);
    EXPECT_FLOAT_EQ(st.g.enemyPos[1].x, 80) << "pattern " << p;
    EXPECT_FLOAT_EQ(st.g.enemyPos[1].y, 40) << "pattern " << p;
    EXPECT_EQ(st.g.enemyFireTimer[1], 0) << "pattern " << p;
    EXPECT_EQ(st.g.enemyPattern[1], p);
    EXPECT_EQ(st.FlyingBullets(1), 0) << "pattern " << p;
    EXPECT_EQ(st.OpenLasers(), 0) << "pattern " << p;
  }
}

// Both enemies are ready to fire with the same pattern. If enemy 2 were handled as well, it would
// have a bullet and a wait of 190.
TEST(MoveEnemy, TakesTheEnemyFromTheLoopIndex) {
  EnemyStage st;
  st.Place(2, 3, 150, 100);
  st.Place(3, 3, 150, 100);
  st.Move(3);
  EXPECT_EQ(st.FlyingBullets(3), 1);
  EXPECT_EQ(st.FlyingBullets(2), 0);
  EXPECT_EQ(st.g.enemyFireTimer[2], 0);
}

TEST(MoveEnemy, DoesNothingBeforeAStageIsLoaded) {
  GameState g;
  // The pattern is passed separately, since the empty tables hold none. Pattern 3 normally drifts
  // and fires, so the check for missing tables has to come before any of that.
  uint8_t pattern = 3;
  g.loopIndex = 0;
  MoveEnemy(g, pattern);  // no tables yet: must not touch them
  EXPECT_TRUE(g.enemyPos.empty());
}

}  // namespace
