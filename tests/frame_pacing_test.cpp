// Frame pacing on the headless runner's virtual clock, the frame-rate modes and the wipe.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "shell/frame.h"

namespace {

// Starts the platform headless for each test, so that time passes on the virtual clock and the
// tests can demand exact milliseconds.
class FramePacing : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Config config;
    config.headless = true;
    config.mute = true;
    std::string error;
    ASSERT_TRUE(plat::Init(config, &error)) << error;
    // The first WaitFrame measures from this tick; without it the wait would depend on whatever
    // the field held before.
    g.lastFrameTick = static_cast<int32_t>(plat::ClockMs());
  }
  void TearDown() override { plat::Shutdown(); }

  // Waits n frames with the given period and returns the virtual time they took.
  uint32_t TimeOf(int n, int16_t period) {
    uint32_t start = plat::ClockMs();
    for (int i = 0; i < n; ++i) {
      // WaitFrame lowers the period it is given, so each frame gets a fresh copy. Reusing one
      // variable would let the reductions add up from frame to frame.
      int16_t p = period;
      WaitFrame(g, p);
    }
    return plat::ClockMs() - start;
  }

  GameState g;
};

}  // namespace

// Six waits come to six periods less 2 ms, one each from the fourth and fifth call: 6 * 17 - 2 =
// 100, and 6 * 34 - 2 = 202.
TEST_F(FramePacing, SixFramesTakeTheirPeriodsLessTheAdjustment) {
  struct Case {
    int16_t period;
    uint32_t sixFrames;
  } cases[] = {{17, 100}, {18, 106}, {33, 196}, {34, 202}};
  for (const Case& c : cases) {
    g.frameCounter6 = 0;
    EXPECT_EQ(TimeOf(6, c.period), c.sixFrames) << c.period;
  }
}

TEST_F(FramePacing, WaitLowersTheCallersPeriodOnTheFourthAndFifthCall) {
  g.frameCounter6 = 0;
  std::vector<int> periods;
  for (int i = 0; i < 6; ++i) {
    int16_t p = 17;
    WaitFrame(g, p);
    periods.push_back(p);
  }
  EXPECT_EQ(periods, (std::vector<int>{17, 17, 17, 16, 16, 17}));
}

TEST_F(FramePacing, AFrameThatOverrunsItsPeriodDoesNotWait) {
  int16_t p = 17;
  WaitFrame(g, p);
  // 40 ms have gone since the last frame, more than the 17 allowed, so the next wait must leave
  // the clock where it is.
  plat::SleepMs(40);  // the frame's own work took longer than the period
  uint32_t before = plat::ClockMs();
  p = 17;
  WaitFrame(g, p);
  EXPECT_EQ(plat::ClockMs(), before);
}

// In mode 1 the same 30 ms raises a step of 1 to 2 and brings a step of 2 back to 1, so the result
// depends on the step in force. Mode 0 holds 1 and mode 2 holds 2 whatever the time.
TEST_F(FramePacing, FrameStepFollowsTheMode) {
  // Every frame slow (30 ms from the top of the frame to the measurement).
  auto steps = [&](uint8_t mode) {
    g.frameRateMode = mode;
    g.frameStep = 1;
    std::vector<int> out;
    for (int i = 0; i < 6; ++i) {
      // Marks the top of the frame. It has to come before the sleep, because the measurement takes
      // the frame's length from it.
      g.fpsClock[0] = static_cast<int32_t>(plat::ClockMs());
      plat::SleepMs(30);
      MeasureFrameRate(g);
      out.push_back(g.frameStep);
    }
    return out;
  };
  EXPECT_EQ(steps(0), (std::vector<int>{1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(steps(1), (std::vector<int>{2, 1, 2, 1, 2, 1}));
  EXPECT_EQ(steps(2), (std::vector<int>{2, 2, 2, 2, 2, 2}));
}

TEST_F(FramePacing, FastFramesStayOneStepInTheVariableMode) {
  g.frameRateMode = 1;
  g.frameStep = 1;
  for (int i = 0; i < 5; ++i) {
    g.fpsClock[0] = static_cast<int32_t>(plat::ClockMs());
    plat::SleepMs(17);
    MeasureFrameRate(g);
    EXPECT_EQ(g.frameStep, 1);
  }
}

// fpsClock[2] gathers milliseconds and fpsFrames the frames until a second is full; fpsClock[3]
// then keeps the count. The 60th frame already belongs to the next second, which explains the
// extra 17 ms and the single frame.
TEST_F(FramePacing, FrameCountIsUpdatedEachSecondWithTheRemainderCarried) {
  g.fpsClock[2] = 0;
  g.fpsFrames = 0;
  for (int i = 0; i < 60; ++i) {
    g.fpsClock[0] = static_cast<int32_t>(plat::ClockMs());
    plat::SleepMs(17);
    MeasureFrameRate(g);
  }
  // 59 frames make 1003 ms: the count is taken then, and 3 ms carry over.
  EXPECT_EQ(g.fpsClock[3], 59);
  EXPECT_EQ(g.fpsClock[2], 3 + 17);
  EXPECT_EQ(g.fpsFrames, 1);
}

TEST(Wipe, WhitensRowsInItsOrder) {
  GameState g;
  g.PicBack.SetSize(302, 402);
  auto whiteRows = [&](int16_t step) {
    // Each step starts on a surface without white, so the rows found are all drawn by that one
    // call: a step paints every row reached so far, not just its own.
    g.PicBack.Fill(plat::Rgb(10, 20, 30));
    g.PicBack.drawMode = plat::kDrawMask;
    g.wipeStep = step;
    DrawWipe(g);
    std::vector<int> rows;
    for (int y = 0; y < 400; ++y) {
      bool white = true;
      for (int x = 0; x < 300; ++x) white = white && g.PicBack.Get(x, y) == plat::Rgb(255, 255, 255);
      if (white) rows.push_back(y);
    }
    EXPECT_EQ(g.PicBack.drawMode, plat::kDrawMask) << "the wipe restores the mask mode";
    return rows;
  };
  EXPECT_TRUE(whiteRows(0).empty());
  EXPECT_EQ(whiteRows(1), (std::vector<int>{0, 2}));
  std::vector<int> even;
  for (int y = 0; y < 400; y += 2) even.push_back(y);
  EXPECT_EQ(whiteRows(200), even);
  EXPECT_EQ(whiteRows(400).size(), 400u);
  // Step 200 has whitened the 200 even rows, and the first step of the second half adds two odd
  // ones, giving 202. Rows are collected from the top down, so 399 comes last.
  std::vector<int> partial = whiteRows(201);  // every even row, then rows 399 and 397 from the bottom
  EXPECT_EQ(partial.size(), 202u);
  EXPECT_EQ(partial.back(), 399);
}
