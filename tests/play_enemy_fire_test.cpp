// Enemy bullets and lasers in play.
#include <gtest/gtest.h>

#include "play_fixture.h"

namespace {

// Steps enemy bullets and lasers one slot owner at a time and checks what they do to the ship and
// to their own state. A bullet slot is 0 when free, 1 in flight and from 2 upward while bursting;
// a hit, a wall or the fan wave starts the burst, and BulletStep runs it until the slot is free
// again. A laser is driven by its timer, which LaserStep counts down through warning, harm and
// fade. Scroll speed matters as well, since bullets are carried by the scroll and the top wall
// acts only when the screen stands still.
TEST(EnemyBullets, HitTheShipForShieldAndEnergyByKind) {
  struct Case {
    int kind;
    float dx;
    int shield;
    int energy;
    int state;
  };
  const Case cases[] = {{0, 0, 800, 200, 2}, {1, 0, 875, 150, 2}, {0, 12.4f, 800, 200, 2}, {0, 12.6f, 1000, 250, 1}};
  // Kind 0 takes 200 shield and 50 energy, kind 1 takes 125 and 100, from a start of 1000 and 250.
  // The last two cases put the sideways reach between 12.4 and 12.6 pixels; speed and scroll are
  // 0, so the offset stays exact.
  for (const Case& c : cases) {
    PlayStageFixture st;
    st.Scrolling(500, 0);
    st.g.playerPos = {150, 300};
    st.Place(1, 150, 100, 1, 3);
    st.Bullet(1, 3, 150 + c.dx, 300, 180, 0, c.kind);
    BulletStep(st.g, 1);
    EXPECT_EQ(st.g.shield, c.shield) << c.kind << " " << c.dx;
    EXPECT_EQ(st.g.energy, c.energy);
    EXPECT_EQ(st.g.bulletState[1][3], c.state);
  }
}

TEST(EnemyBullets, WithInvulnerableSwitchTheShipTakesNoDamage) {
  PlayStageFixture st;
  st.Scrolling(500, 0);
  // The switch is shared by the whole program. The fixture's destructor turns it off again, so it
  // does not leak into later tests.
  TheDevHooks().shipInvulnerable = true;
  st.g.playerPos = {150, 300};
  st.Place(1, 150, 100, 1, 3);
  st.Bullet(1, 0, 150, 300, 180, 0, 0);
  BulletStep(st.g, 1);
  EXPECT_EQ(st.g.shield, 1000);
  // The bullet is not used up either: it flies on through the ship.
  EXPECT_EQ(st.g.bulletState[1][0], 1);
}

TEST(EnemyBullets, BurstAtTheWallsOrReboundWhereTheyReflect) {
  struct Case {
    int reflect;
    Point at;
    int angle;
    float scrollSpeed;
    int state;
    int angleAfter;
    Point placed;  // where a rebound leaves it (-1: not checked)
  };
  // Marks a coordinate the case does not check; no expected position here is negative.
  const float any = -1;
  const Case cases[] = {
      {0, {26, 200}, 270, 0.6f, 2, 270, {any, any}}, {1, {26, 200}, 270, 0.6f, 1, -270, {25, any}},
      {1, {274, 200}, 90, 0.6f, 1, -90, {275, any}}, {1, {150, 26}, 10, 0, 1, 170, {any, 25}},
      {0, {150, 26}, 0, 0, 2, 0, {any, any}},        {0, {150, 26}, 0, 0.6f, 1, 0, {any, any}},
  };
  // At a side wall a rebound negates the angle, so 270 (left) becomes -270, which points right. At
  // the top it becomes 180 minus the angle, so 10 gives 170. The bullet is put back on the wall
  // line, 25 or 275, so that it does not start the next step beyond it. The last two cases differ
  // only in scroll speed: the top wall stops a bullet at 0 and lets it pass at 0.6.
  for (const Case& c : cases) {
    PlayStageFixture st;
    st.Scrolling(500, c.scrollSpeed);
    st.g.reflectWalls = static_cast<uint8_t>(c.reflect);
    st.g.playerPos = {150, 380};
    st.Place(1, 150, 100, 1, 3);
    st.Bullet(1, 0, c.at.x, c.at.y, c.angle, 2);
    BulletStep(st.g, 1);
    EXPECT_EQ(st.g.bulletState[1][0], c.state) << c.at.x << "," << c.at.y << " reflect " << c.reflect;
    EXPECT_EQ(st.g.bulletAngle[1][0], c.angleAfter);
    if (c.placed.x != any) {
      EXPECT_EQ(st.g.bulletPos[1][0].x, c.placed.x);
    }
    if (c.placed.y != any) {
      EXPECT_EQ(st.g.bulletPos[1][0].y, c.placed.y);
    }
  }
}

TEST(EnemyBullets, BurstAtTheFifthRebound) {
  PlayStageFixture st;
  st.Scrolling(500, 0.6f);
  st.g.reflectWalls = 1;
  st.Place(1, 150, 100, 1, 3);
  st.Bullet(1, 0, 26, 200, 270, 2);
  // Four rebounds are already counted, so this contact is the fifth and the bullet bursts even
  // though the walls reflect.
  st.g.bulletBounces[1][0] = 4;
  BulletStep(st.g, 1);
  EXPECT_EQ(st.g.bulletState[1][0], 2);
}

TEST(EnemyBullets, LeaveAtTheTopAndBottomButNotAtTheSides) {
  struct Case {
    Point at;
    int angle;
    int state;
  };
  const Case cases[] = {{{150, 399}, 180, 0}, {{150, -9}, 0, 0}, {{-30, 300}, 270, 1}, {{330, 300}, 90, 1}};
  // Speed and scroll add up: 399 + 2 + 0.6 passes 400, and -9 - 2 + 0.6 = -10.4 passes -10, so
  // both slots are freed. The side cases are at y 300, below the corridor's end, where no wall
  // stops them.
  for (const Case& c : cases) {
    PlayStageFixture st;
    st.Scrolling(100, 0.6f);  // the corridor ends 150 pixels below the gate, at y = 250
    st.g.playerPos = {150, 200};
    st.Place(1, 150, 100, 1, 3);
    st.Bullet(1, 0, c.at.x, c.at.y, c.angle, 2);
    BulletStep(st.g, 1);
    EXPECT_EQ(st.g.bulletState[1][0], c.state) << c.at.x << "," << c.at.y;
  }
}

TEST(EnemyBullets, TheFanWaveCancelsADiscFirstThenItsRing) {
  struct Case {
    int fanPhase;
    Point at;
    bool cancelled;
  };
  // The disc shrinks from 76 pixels: 4 * (20 - phase). Then the ring, 60 degrees either side of up.
  const Case cases[] = {{5, {150, 241}, true},   {5, {150, 239}, false},  {19, {153, 300}, true},
                        {19, {155, 300}, false}, {20, {150, 301}, false}, {40, {150, 220}, true},
                        {40, {150, 380}, false}};
  // At phase 5 the disc's radius is 4 * 15 = 60, so a bullet 59 pixels away is cancelled and one
  // 61 away is not. At phase 19 the radius is 4, which separates 3 from 5. At phase 40 both
  // bullets are 80 pixels from the origin, but only the one above lies in the ring's arc.
  for (const Case& c : cases) {
    PlayStageFixture st;
    st.Scrolling(500, 0);
    // Far from the bullets, so that a burst can only come from the fan wave.
    st.g.playerPos = {20, 390};
    st.g.fanPhase = static_cast<uint8_t>(c.fanPhase);
    st.g.fanOrigin = {150, 300};
    st.Place(1, 150, 50, 1, 3);
    st.Bullet(1, 0, c.at.x, c.at.y, 0, 0);
    BulletStep(st.g, 1);
    EXPECT_EQ(st.g.bulletState[1][0] == 2, c.cancelled) << c.fanPhase << " " << c.at.x << "," << c.at.y;
  }
}

TEST(EnemyBullets, ABurstRunsToTwentyOneAndFreesTheSlot) {
  // The burst advances by frameStep: it takes 20 steps from state 2 whether they come one or two
  // to a frame.
  for (int fs : {1, 2}) {
    PlayStageFixture st(4, fs);
    st.Place(1, 150, 50, 1, 3);
    st.g.bulletState[1][0] = 2;
    int frames = 0;
    while (st.g.bulletState[1][0] != 0 && frames < 100) {
      BulletStep(st.g, 1);
      ++frames;
    }
    EXPECT_EQ(frames, fs == 1 ? 20 : 10);
  }
}

TEST(EnemyBullets, OnlyTheBossRecordUsesAllFiftySlots) {
  // Of the four records the last, 3, is the boss. The same slot 30 moves by 1 + 0.6 for it, while
  // record 1's bullet there is not stepped at all.
  PlayStageFixture st;
  st.Scrolling(500, 0.6f);
  st.Place(1, 150, 50, 1, 3);
  st.Place(3, 150, 50, 1, 3);
  st.Bullet(1, 30, 150, 200, 180, 1);
  st.Bullet(3, 30, 150, 200, 180, 1);
  BulletStep(st.g, 1);
  BulletStep(st.g, 3);
  EXPECT_FLOAT_EQ(st.g.bulletPos[1][30].y, 200);
  EXPECT_NEAR(st.g.bulletPos[3][30].y, 201.6f, 1e-4);
}

// A laser of record 1 at (150, 100) pointing straight down at the ship.
struct LaserFixture : PlayStageFixture {
  explicit LaserFixture(int fs = 1, int16_t duration = 100) : PlayStageFixture(4, fs) {
    Scrolling(500, 0);
    Place(1, 150, 100, 3, 11);
    g.playerPos = {150, 300};
    g.laserOwner[0] = 1;
    g.laserAngle[0] = 180;
    g.laserWidth[0] = 5;
    g.laserDuration[0] = duration;
    // The timer counts down from the duration, so duration minus timer is the time since the
    // start. The origin is not set here because LaserStep takes it from the owner's position.
    g.laserTimer[0] = duration;
  }
};

TEST(Lasers, WarnThirtyStepsThenHarmUntilTheTimeIsUpThenFade) {
  for (int fs : {1, 2}) {
    LaserFixture st(fs);
    int warningFrames = 0, harmFrames = 0, fadeFrames = 0;
    while (st.g.laserTimer[0] != 0 && warningFrames + harmFrames + fadeFrames < 500) {
      // Refilled before each step, so that any drop belongs to this frame and the ship never runs
      // out of shield.
      st.g.shield = 1000;
      st.g.energy = 250;
      LaserStep(st.g, 0);
      bool hurt = st.g.shield < 1000;
      // Above 1 the laser is warning or harming, at 1 it fades, and 0 is off. A duration of 100
      // gives 98 steps above 1, from 99 down to 2, of which 30 warn and 68 harm.
      if (st.g.laserTimer[0] > 1) {
        (hurt ? harmFrames : warningFrames)++;
        if (hurt) {
          EXPECT_EQ(st.g.shield, 975);  // per frame, not per step
          EXPECT_EQ(st.g.energy, 220);
        }
      } else {
        ++fadeFrames;
      }
    }
    EXPECT_EQ(warningFrames * fs, 30) << "frameStep " << fs;
    EXPECT_EQ((warningFrames + harmFrames) * fs, 98) << "frameStep " << fs;
    EXPECT_EQ(fadeFrames * fs, 10) << "frameStep " << fs;  // 5 pixels at 0.5 per step
    EXPECT_EQ(st.g.laserWidth[0], 0);
  }
}

TEST(Lasers, ALongLaserLastsWhileItsEnemyLives) {
  // With duration 1024 the timer waits at 2 instead of going on to 1, where the fade begins. Only
  // the loss of the owner lets it go, and 5 pixels at 0.5 a step are gone in 10 steps.
  LaserFixture st(1, 1024);
  for (int f = 0; f < 3000; ++f) LaserStep(st.g, 0);
  EXPECT_EQ(st.g.laserTimer[0], 2);
  EXPECT_EQ(st.g.laserWidth[0], 5);
  st.g.enemyHp[1] = 0;
  for (int f = 0; f < 10; ++f) LaserStep(st.g, 0);
  EXPECT_EQ(st.g.laserWidth[0], 0);
  EXPECT_EQ(st.g.laserTimer[0], 0);
}

TEST(Lasers, FadeWhenTheirEnemyPassesTheBottom) {
  LaserFixture st(1, 1024);
  LaserStep(st.g, 0);
  // Passing the bottom counts as an end even though the enemy still has hit points. The fade
  // begins in the same step, taking the width from 5 to 4.5.
  st.g.enemyPos[1].y = 400;
  LaserStep(st.g, 0);
  EXPECT_EQ(st.g.laserTimer[0], 1);
  EXPECT_EQ(st.g.laserWidth[0], 4.5f);
  EXPECT_EQ(st.g.laserOrigin[0].y, 400);
}

TEST(Lasers, OfPatternTwentySevenNeverHurt) {
  LaserFixture st;
  st.g.enemyPattern[1] = 27;
  // 120 frames outlast the whole laser, 98 steps plus 10 of fading, so the harmful phase is
  // covered too.
  for (int f = 0; f < 120; ++f) LaserStep(st.g, 0);
  EXPECT_EQ(st.g.shield, 1000);
}

TEST(Lasers, TheBeamWidensAPixelPerStepAfterTheWarning) {
  // A wide beam (half-width 25), the ship 30 pixels beside it: hit once w / 2 + 10 > 30, that
  // is w > 40, 41 steps after the start and 11 steps after the warning.
  LaserFixture st;
  // laserWidth holds half the width, so this beam can grow to 50 and pass the 40 needed here. The
  // fixture's usual 5 would stop at 10 and never reach the ship.
  st.g.laserWidth[0] = 25;
  st.g.playerPos = {180, 300};
  int firstHurtTimer = -1;
  for (int f = 0; f < 100 && firstHurtTimer < 0; ++f) {
    LaserStep(st.g, 0);
    if (st.g.shield < 1000) firstHurtTimer = st.g.laserTimer[0];
  }
  // The timer fell by one a step from 100, so step 41 leaves it at 59.
  EXPECT_EQ(firstHurtTimer, 100 - 41);
}

TEST(Lasers, BehindItsStartTheBeamReachesOnlyAQuarterOfItsWidthPlusFive) {
  struct Case {
    float behind;
    bool hit;
  };
  // Full width w = 10: hit when closer than 10 / 4 + 5 = 7.5.
  const Case cases[] = {{7, true}, {8, false}};
  for (const Case& c : cases) {
    LaserFixture st;
    st.g.playerPos = {150, 100 - c.behind};
    // Half of the 100 steps are gone, so the warning is over and the beam has its full width; a
    // miss can only be due to distance.
    st.g.laserTimer[0] = 50;
    LaserStep(st.g, 0);
    EXPECT_EQ(st.g.shield < 1000, c.hit) << c.behind;
  }
}

TEST(Lasers, AnUnusedSlotStaysOff) {
  PlayStageFixture st;
  // A duration alone does not start a laser: with its timer at 0 the slot is off and must stay
  // off.
  st.g.laserDuration[4] = 100;
  LaserStep(st.g, 4);
  EXPECT_EQ(st.g.laserTimer[4], 0);
  EXPECT_EQ(st.g.shield, 1000);
}

}  // namespace
