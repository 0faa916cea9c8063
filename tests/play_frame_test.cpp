// Whole stage frames on the headless runner: the end of a stage, won or lost, and the wait
// for Space that follows.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "play_fixture.h"
#include "shell/screens.h"

namespace {

class StageFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Config config;
    config.headless = true;
    config.mute = true;
    config.seedGiven = true;
    config.seed = 3;
    std::string error;
    ASSERT_TRUE(plat::Init(config, &error)) << error;
    st.g.PicBack.SetSize(302, 402);
    st.Hold({});
  }
  void TearDown() override { plat::Shutdown(); }

  // Runs frames until the stage ends; returns how many it took (or the limit).
  int RunToEnd(int limit = 2000) {
    int frames = 0;
    while (frames < limit && !RunStageFrame(st.g, st.locals)) ++frames;
    return frames + 1;
  }

  PlayStageFixture st{4, 1};
};

TEST_F(StageFrames, AfterTheBossTheExplosionsAndTheWhiteOutEndTheStage) {
  st.Scrolling(900, 0);
  st.g.bossTriggerY = 0;
  st.g.bossHp = 0;
  st.g.bossDefeated = 20;
  st.g.bossBlastStep = 1;
  int frames = RunToEnd();
  // 99 steps of explosions, then the wipe from 1 to 400 at 3 a step.
  EXPECT_EQ(frames, 99 + 133);
  EXPECT_EQ(st.g.wipeStep, 400);
  EXPECT_EQ(st.g.gateOpen, 150);
  EXPECT_NE(st.g.lives, 0);
  EXPECT_EQ(HandOver(st.g), Screen::Session);
}

TEST_F(StageFrames, LosingTheLastShipDuringTheWhiteOutIsStillGameOver) {
  st.Scrolling(900, 0);
  st.g.bossTriggerY = 0;
  st.g.bossHp = 0;
  st.g.bossDefeated = 20;
  st.g.wipeStep = 100;
  st.g.lives = 1;
  st.g.shield = 0;
  RunToEnd();
  EXPECT_EQ(st.g.lives, 0);
  EXPECT_EQ(HandOver(st.g), Screen::Title);
}

TEST_F(StageFrames, TheSlotLoopCoversEveryShotSlotOnASmallStage) {
  st.Scrolling(900, 0);
  st.g.bossTriggerY = 0;
  st.g.playerPos = {150, 380};
  st.Shot(99, 150, 300, 0);
  st.g.crashTimer[99] = 5;
  RunStageFrame(st.g, st.locals);
  EXPECT_NEAR(st.g.shotPos[99].y, 295, 1e-4);
  EXPECT_EQ(st.g.crashTimer[99], 6);
}

TEST_F(StageFrames, TheGateGuardHoldsTheStageWhateverTheFrames) {
  st.g.scrollY = 0;
  st.g.wipeStep = 400;
  st.g.bossHp = 50;
  for (int f = 0; f < 600; ++f) RunStageFrame(st.g, st.locals);
  EXPECT_EQ(st.g.scrollY, 0);
  EXPECT_EQ(st.g.wipeStep, 0);
  // Fire at the guard until it falls: the doors open and the scroll begins.
  st.Hold({plat::VK_X});
  int frames = 0;
  while (st.g.scrollY == 0 && frames < 5000) {
    RunStageFrame(st.g, st.locals);
    ++frames;
  }
  EXPECT_GT(st.g.scrollY, 0);
  EXPECT_EQ(st.g.gateOpen, 150);
  EXPECT_EQ(st.g.score, 0);
}

TEST_F(StageFrames, PressSpaceKeyWantsSpaceReleasedAndPressedAgain) {
  // Space is held for the first polls, then let go, then pressed.
  int polls = 0;
  SetKeySource([&polls](int vk) {
    if (vk != plat::VK_SPACE) return false;
    ++polls;
    return polls <= 5 || polls > 9;
  });
  PressSpaceKey(st.g);
  EXPECT_EQ(polls, 10);
}

}  // namespace
