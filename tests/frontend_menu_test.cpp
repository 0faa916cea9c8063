// The title and pause menus: cursor, wrap, key delay and the settings' cycles.
#include <gtest/gtest.h>

#include "frontend/title_menu.h"

namespace {

struct Keys {
  bool left = false, right = false, space = false;
};

// Runs frames of one step each with the same keys held.
void Hold(GameState& g, MenuState& m, uint8_t pauseMode, Keys k, int frames) {
  // The remaining delay lives in m between calls, so several Hold calls in a row act like one
  // unbroken press.
  for (int i = 0; i < frames; ++i) MenuKeys(g, m, pauseMode, k.left, k.right, k.space);
}

}  // namespace

TEST(Menu, HoldingRightMovesOneItemEveryFifteenStepsAndWraps) {
  GameState g;
  // One step per frame makes the delay, which counts in steps, equal to a number of frames.
  g.frameStep = 1;
  MenuState m;
  std::vector<int> cursorAt;
  for (int frame = 1; frame <= 46; ++frame) {
    MenuKeys(g, m, 0, false, true, false);
    // Frames 15 and 16 straddle the end of the delay: the cursor must still be 1 on the former and
    // 2 on the latter, so a delay one step too short or too long fails.
    if (frame == 1 || frame == 15 || frame == 16 || frame == 31 || frame == 46) cursorAt.push_back(m.cursor);
  }
  // Moves on frames 1, 16, 31 and 46: the third move wraps from "得点記録" to "ゲーム開始".
  EXPECT_EQ(cursorAt, (std::vector<int>{1, 1, 2, 0, 1}));
}

TEST(Menu, LeftWrapsUpwardsAndWinsOverRightInTheSameFrame) {
  GameState g;
  g.frameStep = 1;
  MenuState m;
  MenuKeys(g, m, 0, true, true, false);
  EXPECT_EQ(m.cursor, 2);  // up from the top wraps to the bottom; Right is ignored
  EXPECT_EQ(m.keyDelay, 15);
}

TEST(Menu, SettingsCycleOneStepPerPressAndRepeatEveryTwentySteps) {
  GameState g;
  g.frameStep = 1;
  MenuState m;
  m.page = 1;
  Keys space{false, false, true};
  Hold(g, m, 0, space, 1);
  EXPECT_EQ(g.frameRateMode, 1);
  // The first press set a delay of 20; these 19 frames bring it down to 1, and the next frame
  // takes it to 0 and acts again.
  Hold(g, m, 0, space, 19);
  EXPECT_EQ(g.frameRateMode, 1) << "the delay of 20 steps still runs";
  Hold(g, m, 0, space, 1);
  EXPECT_EQ(g.frameRateMode, 2);
  Hold(g, m, 0, space, 20);
  EXPECT_EQ(g.frameRateMode, 0) << "60 fixed, variable, 30 fixed, then 60 fixed again";

  m.cursor = 1;
  // The last press left a fresh delay; unless it is cleared, the single frame below would only
  // count it down and change nothing.
  m.keyDelay = 0;
  Hold(g, m, 0, space, 1);
  EXPECT_EQ(g.bulletOutline, 1);
  m.cursor = 2;
  m.keyDelay = 0;
  Hold(g, m, 0, space, 1);
  EXPECT_EQ(g.backgroundHatch, 1);
}

TEST(Menu, PagesAndTheirWayBack) {
  GameState g;
  g.frameStep = 1;
  struct Case {
    const char* what;
    MenuState before;
    uint8_t pauseMode;
    uint8_t page, cursor;
  } cases[] = {
      {"設定 opens the settings at the top", {0, 1, 0}, 0, 1, 0},
      {"得点記録 opens the table, cursor kept", {0, 2, 0}, 0, 2, 2},
      {"Space on the table returns to ゲーム開始", {2, 4, 0}, 0, 0, 0},
      {"決定 returns to the main page", {1, 3, 0}, 0, 0, 0},
      {"the pause menu's last item does not change the page", {1, 3, 0}, 1, 1, 3},
  };
  // Every case starts with no delay running, so one frame of Space is enough to act. The last two
  // share the same page and cursor and differ only in pauseMode, which decides whether item 3 goes
  // back to page 0.
  for (const Case& c : cases) {
    MenuState m = c.before;
    MenuKeys(g, m, c.pauseMode, false, false, true);
    EXPECT_EQ(m.page, c.page) << c.what;
    EXPECT_EQ(m.cursor, c.cursor) << c.what;
  }
}

TEST(Menu, LeavingChoicesSetNoDelaySoTheSameFrameCanLeave) {
  GameState g;
  g.frameStep = 1;
  MenuState start;  // "ゲーム開始"
  MenuKeys(g, start, 0, false, false, true);
  EXPECT_EQ(start.keyDelay, 0);
  // The check reads the state after MenuKeys has run, so it relies on the page and cursor still
  // standing on the chosen item.
  EXPECT_TRUE(IsLeavingChoice(start, 0));

  MenuState pause{1, 3, 0};
  MenuKeys(g, pause, 1, false, false, true);
  EXPECT_EQ(pause.keyDelay, 0);
  EXPECT_TRUE(IsLeavingChoice(pause, 1));
  EXPECT_FALSE(IsLeavingChoice(MenuState{1, 3, 0}, 0)) << "決定 of the title menu does not leave";
}

TEST(Menu, ThePauseMenuStaysOnTheSettingsAndWrapsOverFourItems) {
  GameState g;
  g.frameStep = 1;
  // The page is left at its default, the title's three-item page; pause mode itself has to bring
  // it to 1.
  MenuState m;
  std::vector<int> cursors;
  for (int i = 0; i < 4; ++i) {
    m.keyDelay = 0;
    MenuKeys(g, m, 1, true, false, false);
    cursors.push_back(m.cursor);
  }
  EXPECT_EQ(m.page, 1);
  EXPECT_EQ(cursors, (std::vector<int>{3, 2, 1, 0}));
}
