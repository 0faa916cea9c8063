// The course of a stage: the gate, the doors, the scroll, the boss trigger and the end.
#include <gtest/gtest.h>

#include "play_fixture.h"
#include "shell/screens.h"

namespace {

// Runs the stage's course rules on a hand-made stage, from the closed gate to the final wipe. Most
// tests set a few fields, then call CourseFrame, which advances the scroll, counts the timers,
// moves the wipe and applies the phase rules in that order; others call a single rule such as
// AdvanceScroll to isolate it. GameState carries everything from one call to the next. Many cases
// repeat with frameStep 2, where a frame does the work of two steps, so distances per frame double
// and frame counts halve.
TEST(StageCourse, TheGateHoldsUntilTheGuardIsDestroyed) {
  PlayStageFixture st;
  st.g.scrollY = 0;
  for (int f = 0; f < 3000; ++f) st.CourseFrame();
  EXPECT_EQ(st.g.scrollY, 0);
  EXPECT_EQ(st.g.scrollSpeed, 0);
  EXPECT_EQ(st.g.gateOpen, 0);
  // The guard drifts all the while between 100 and 200.
  EXPECT_GE(st.g.bossPos.x, 100);
  EXPECT_LE(st.g.bossPos.x, 200);

  // CourseFrame does not look for a defeat, so the test calls CheckBossDefeat itself after
  // emptying the hit points.
  st.g.bossHp = 0;
  CheckBossDefeat(st.g);
  EXPECT_EQ(st.g.gateOpen, 1);
  EXPECT_EQ(st.g.bossDefeated, 1);
  EXPECT_EQ(st.g.score, 0);  // the guard is worth nothing
  EXPECT_EQ(st.g.bossBlastStep, 0);
}

TEST(StageCourse, TheDoorsOpenInThirtyStepsAndTheScrollStartsAtOnce) {
  struct Case {
    int frameStep;
    int stageIndex;
    int frames;
    float speed;
  };
  const Case cases[] = {{1, 0, 30, 0.6f}, {2, 0, 15, 0.6f}, {1, 2, 30, 1.6f}, {1, 4, 30, 1.6f},
                        {1, 1, 30, 0.6f}, {1, 3, 30, 0.6f}, {1, 5, 30, 0.6f}, {2, 4, 15, 1.6f}};
  for (const Case& c : cases) {
    PlayStageFixture st(4, c.frameStep);
    st.g.stageIndex = static_cast<uint8_t>(c.stageIndex);
    // Record 3 is the last of four and so the boss. Its maximum must replace the fixture's 10 in
    // both bossHp and bossHpMax once the doors are open.
    st.g.enemyHpMax[3] = 40;
    st.g.gateOpen = 1;
    int frames = 0;
    // 150 means fully open. The limit of 100 frames makes doors that never open fail the count
    // instead of hanging the test.
    while (st.g.gateOpen != 150 && frames < 100) {
      st.CourseFrame();
      ++frames;
      if (st.g.gateOpen != 150) {
        EXPECT_EQ(st.g.scrollSpeed, 0) << "stage " << c.stageIndex;
      }
    }
    EXPECT_EQ(frames, c.frames) << "frameStep " << c.frameStep;
    // On the frame the doors are open the scroll is set going and the boss is prepared.
    EXPECT_FLOAT_EQ(st.g.scrollSpeed, c.speed) << "stage " << c.stageIndex;
    EXPECT_EQ(st.g.bossHp, 40);
    EXPECT_EQ(st.g.bossHpMax, 40);
    EXPECT_FLOAT_EQ(st.g.bossPos.y, st.g.bossTriggerY + 75);
    EXPECT_EQ(st.g.scrollY, 0);
    // The frame that opens the doors does not scroll yet. The next one moves by frameStep times
    // speed, for example 2 * 1.6 = 3.2.
    st.CourseFrame();
    EXPECT_FLOAT_EQ(st.g.scrollY, c.frameStep * c.speed);
  }
}

TEST(StageCourse, WithNoRegularEnemyLiveEverythingScrollsHalfAPixelPerStepFaster) {
  struct Case {
    int frameStep;
    int active;
    float trigger;
    float perFrame;
  };
  // The extra half pixel is added per step: with frameStep 2 and no live enemy, 2 * (0.6 + 0.5) =
  // 2.2, but with one live enemy 2 * 0.6 = 1.2.
  const Case cases[] = {
      {1, 3, -900, 0.6f}, {1, 0, -900, 1.1f}, {2, 0, -900, 2.2f},
      {2, 1, -900, 1.2f}, {1, 0, 0, 0.6f},  // not once the boss trigger has fired
  };
  for (const Case& c : cases) {
    PlayStageFixture st(4, c.frameStep);
    st.Scrolling(100);
    st.g.bossTriggerY = c.trigger;
    st.g.activeEnemies = static_cast<uint8_t>(c.active);
    // The scroll, the trigger and the boss must move by the same amount, or the boss would lose
    // its place relative to the trigger.
    float y0 = st.g.scrollY, t0 = st.g.bossTriggerY, b0 = st.g.bossPos.y;
    AdvanceScroll(st.g);
    EXPECT_NEAR(st.g.scrollY - y0, c.perFrame, 1e-4) << c.frameStep << " " << c.active;
    EXPECT_NEAR(st.g.bossPos.y - b0, c.perFrame, 1e-4);
    EXPECT_NEAR(st.g.bossTriggerY - t0, c.perFrame, 1e-4);
  }
}

TEST(StageCourse, TheBossTriggerFiresOnTheFirstFrameItPassesTheTop) {
  PlayStageFixture st;
  st.Scrolling(500);
  // A live enemy keeps the scroll at 0.6 a frame. The trigger then goes from -1.5 to -0.9 and
  // -0.3, and the third frame would take it to 0.3, so it is set to exactly 0.
  st.g.activeEnemies = 2;
  st.g.bossTriggerY = -1.5f;
  st.g.bossHpMax = st.g.bossHp = 50;
  st.CourseFrame();
  st.CourseFrame();
  EXPECT_NEAR(st.g.bossTriggerY, -0.3f, 1e-4);
  EXPECT_FLOAT_EQ(st.g.scrollSpeed, 0.6f);
  EXPECT_EQ(st.g.bossTimer, 0);
  st.CourseFrame();
  EXPECT_EQ(st.g.bossTriggerY, 0);
  EXPECT_EQ(st.g.scrollSpeed, 0);
  EXPECT_EQ(st.g.bossPos.y, 75);
  // The frame that fires the trigger sets the full time; counting down starts on the next one.
  EXPECT_EQ(st.g.bossTimer, 1500);
  float y = st.g.scrollY;
  st.CourseFrame();
  EXPECT_EQ(st.g.scrollY, y);  // the screen stands still for the boss fight
  EXPECT_EQ(st.g.bossTimer, 1499);
}

TEST(StageCourse, TheDoorsCloseAsTheScrollPassesFourHundred) {
  PlayStageFixture st;
  // One frame at 0.6 takes the scroll from 399.5 to 400.1, just over the mark.
  st.Scrolling(399.5f);
  st.g.activeEnemies = 1;
  st.g.gateOpen = 150;
  st.CourseFrame();
  EXPECT_GT(st.g.scrollY, 400);
  EXPECT_EQ(st.g.gateOpen, 0);
  st.g.gateOpen = 150;
  st.CourseFrame();
  EXPECT_EQ(st.g.gateOpen, 150);  // only on the frame that passes 400
}

TEST(StageCourse, TheWipeClearsAtTheStartAndWhitensAtTheEnd) {
  struct Case {
    int wipe;
    float scrollY;
    int lives;
    int frameStep;
    int after;
  };
  const Case cases[] = {{400, 0, 5, 1, 397}, {400, 0, 5, 2, 394}, {2, 0, 5, 1, 0},      {0, 0, 5, 1, 0},
                        {1, 500, 5, 1, 4},   {1, 0, 0, 2, 7},     {399, 500, 3, 2, 400}};
  // The wipe moves 3 a step and stops at 0 and 400: 2 goes to 0, and 399 with frameStep 2 goes to
  // 400. At scrollY 0 it falls while ships are left, but with no lives it rises even there, 1 + 2
  // * 3 = 7.
  for (const Case& c : cases) {
    PlayStageFixture st(4, c.frameStep);
    st.g.wipeStep = static_cast<int16_t>(c.wipe);
    st.g.scrollY = c.scrollY;
    st.g.lives = static_cast<uint8_t>(c.lives);
    AdvanceWipe(st.g);
    EXPECT_EQ(st.g.wipeStep, c.after) << c.wipe << " " << c.scrollY << " " << c.lives;
  }
}

TEST(StageCourse, TheStageEndsOnlyWhenTheWipeIsComplete) {
  struct Case {
    int wipe;
    int bossHp;
    int lives;
    int deathTimer;
    bool ended;
  };
  const Case cases[] = {{400, 0, 3, 0, true},   {399, 0, 3, 0, false},  {400, 5, 0, 21, true},
                        {400, 5, 0, 20, false}, {400, 5, 2, 21, false}, {0, 0, 0, 21, false}};
  // A full wipe alone is not enough. Either the boss has no hit points, or no lives are left and
  // deathTimer has passed 20: 20 does not end the stage, 21 does.
  for (const Case& c : cases) {
    PlayStageFixture st;
    st.g.wipeStep = static_cast<int16_t>(c.wipe);
    st.g.bossHp = static_cast<int16_t>(c.bossHp);
    st.g.lives = static_cast<uint8_t>(c.lives);
    st.g.deathTimer = static_cast<uint8_t>(c.deathTimer);
    EXPECT_EQ(StageEnded(st.g), c.ended) << c.wipe << " " << c.bossHp << " " << c.lives << " " << c.deathTimer;
  }
}

TEST(StageCourse, TheGuardDriftsBetweenOneHundredAndTwoHundred) {
  PlayStageFixture st;
  st.g.scrollY = 0;
  st.g.bossPos = {101, 75};
  // Direction 0 moves left and 2 moves right, one pixel a frame. From 101 one step reaches 100 and
  // turns the guard, and 100 more frames bring it to 200, where it turns back.
  st.g.bossDirX = 0;
  st.CourseFrame();
  EXPECT_EQ(st.g.bossPos.x, 100);
  EXPECT_EQ(st.g.bossDirX, 2);
  for (int f = 0; f < 100; ++f) st.CourseFrame();
  EXPECT_EQ(st.g.bossPos.x, 200);
  EXPECT_EQ(st.g.bossDirX, 0);
  st.CourseFrame();
  EXPECT_EQ(st.g.bossPos.x, 199);
}

TEST(StageCourse, AWaitingEnemyComesDownWithTheScrollAndEntersAfterItsDistance) {
  PlayStageFixture st;
  st.Scrolling(500);
  st.Place(1, 150, -300);
  int frames = 0;
  while (st.g.enemyPos[1].y <= -10 && frames < 1000) {
    // Keeps the count above zero, so that the half pixel added on an empty screen does not shorten
    // the wait.
    st.g.activeEnemies = 1;
    EnemyStep(st.g, 1);
    ++frames;
  }
  EXPECT_EQ(frames, 484);  // (300 - 10) / 0.6, rounded up
  EXPECT_EQ(st.g.enemyFireTimer[1], 0);
}

TEST(StageCourse, WhileWaitingAnEnemyNeitherFiresNorCountsItsTimer) {
  PlayStageFixture st;
  st.Scrolling(500);
  st.Place(1, 150, -100, 1, 3);
  st.g.enemyFireTimer[1] = 5;
  st.g.activeEnemies = 1;
  EnemyStep(st.g, 1);
  EXPECT_EQ(st.g.enemyFireTimer[1], 5);
  st.Place(1, 150, 100, 1, 3);
  st.g.enemyFireTimer[1] = 5;
  EnemyStep(st.g, 1);
  EXPECT_EQ(st.g.enemyFireTimer[1], 4);
  // The count started at 1 and two EnemyStep calls ran, but only the one with the enemy on screen
  // added to it.
  EXPECT_EQ(st.g.activeEnemies, 2);
}

TEST(StageCourse, AOneRecordStageRunsItsFanTestWithoutDividingByZero) {
  // With one record, index 0 is both first and last. The guard is 45 pixels above the fan's
  // origin, inside the ring's reach of 50, and loses 2 of its 10 hit points.
  PlayStageFixture st(1);
  st.g.scrollY = 0;
  EXPECT_TRUE(GuardOrBossRecord(st.g, 0));
  st.g.fanPhase = 30;
  st.g.fanOrigin = {150, 175};  // the ring's outer edge reaches 50 pixels up
  st.g.bossPos = {150, 130};
  EnemyStep(st.g, 0);
  EXPECT_EQ(st.g.bossHp, 8);
}

TEST(StageCourse, OnlyTheFirstAndLastRecordsStandForTheGuardAndBoss) {
  PlayStageFixture st(5);
  const bool expected[] = {true, false, false, false, true};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(GuardOrBossRecord(st.g, i), expected[i]) << i;
}

}  // namespace
