// The stage-clear tally's sums and the hand-over to the next screen.
#include <gtest/gtest.h>

#include "play_fixture.h"
#include "shell/screens.h"

namespace {

// Checks the sums of the stage-clear tally and what HandOver decides after a stage. The bonus
// functions only read the stage's counters, AddTallyBonuses puts the bonuses into the score and
// grants extra ships, and HandOver records the result and picks the next screen. Lives link the
// two halves: they earn a bonus in the tally, and in the hand-over they separate a cleared stage
// from a lost game.
TEST(Tally, BonusesForShipsBossTimeAndSaving) {
  struct Case {
    int lives;
    int bossTimer;
    int saveCount;
    int kills;
    int livesBonus, timeBonus, saveBonus, subtotal;
  };
  // A ship is worth 50, the boss timer a tenth and the save count a fifth, both rounded down: 150
  // + 123 + 20 + 500 kills = 793. The last row would add up to 52835.
  const Case cases[] = {
      {3, 1234, 101, 500, 150, 123, 20, 793},
      {1, 9, 4, 0, 50, 0, 0, 50},
      {255, 7650, 32767, 32767, 12750, 765, 6553, 32767},  // the 16-bit subtotal stops at its top
  };
  for (const Case& c : cases) {
    PlayStageFixture st;
    st.g.lives = static_cast<uint8_t>(c.lives);
    st.g.bossTimer = static_cast<int16_t>(c.bossTimer);
    st.g.saveCount = static_cast<int16_t>(c.saveCount);
    st.g.stageKillPoints = static_cast<int16_t>(c.kills);
    EXPECT_EQ(LivesBonus(st.g), c.livesBonus);
    EXPECT_EQ(BossTimeBonus(st.g), c.timeBonus);
    EXPECT_EQ(SaveBonus(st.g), c.saveBonus);
    EXPECT_EQ(TallySubtotal(st.g), c.subtotal) << c.lives;
  }
}

// The score becomes 5070, which passes 2000 and 4000 but not 6000. The ship bonus counts the 3
// lives held before the new ones are granted, so it is 150 and not 250.
TEST(Tally, TheTotalAddsOnlyTheBonusesAndGivesEveryShipNowDue) {
  PlayStageFixture st;
  st.g.score = 1900;  // the kill points are in it already
  st.g.stageKillPoints = 900;
  st.g.lives = 3;
  st.g.bossTimer = 30000;
  st.g.saveCount = 101;
  st.g.nextExtendScore = 2000;
  AddTallyBonuses(st.g);
  EXPECT_EQ(st.g.score, 1900 + 150 + 3000 + 20);
  EXPECT_EQ(st.g.lives, 3 + 2);  // 2000 and 4000 have both been passed
  EXPECT_EQ(st.g.nextExtendScore, 6000);
}

// Near the top of the 32-bit range the next extend score cannot move on by another 2000. It stops
// at INT32_MAX, and the two new ships fit one grant at INT32_MAX - 10 and one at the ceiling.
TEST(Tally, AnExtendScoreAtItsLimitDoesNotLoopForever) {
  PlayStageFixture st;
  st.g.score = INT32_MAX;
  st.g.nextExtendScore = INT32_MAX - 10;
  st.g.lives = 1;
  AddTallyBonuses(st.g);
  EXPECT_EQ(st.g.nextExtendScore, INT32_MAX);
  EXPECT_EQ(st.g.lives, 3);
}

TEST(HandOver, GameOverGoesToTheTitle) {
  PlayStageFixture st;
  // Zero lives alone mean game over; the stage must then stay open and uncounted.
  st.g.lives = 0;
  st.g.shield = 0;
  st.g.stageIndex = 2;
  EXPECT_EQ(HandOver(st.g), Screen::Title);
  EXPECT_EQ(st.g.stageState[2], 0);
  EXPECT_EQ(st.g.stagesCleared, 0);
  // A shield that refilled while the last ship was lost does not make it a cleared stage.
  st.g.shield = 40;
  EXPECT_EQ(HandOver(st.g), Screen::Title);
  EXPECT_EQ(st.g.stagesCleared, 0);
}

TEST(HandOver, AClearedStageChoosesTheNextOpenStageOrTheEnding) {
  struct Case {
    const char* what;
    int stageIndex;
    int clearedBefore;
    int alert;
    std::array<uint8_t, 6> states;  // before, without the stage just played
    int nextIndex;
    int alertAfter;
    int ending;
  };
  // Indexes 0 to 4 form a ring searched upwards from the stage just played, and 5 is the centre.
  // After stage 3, with 4, 0 and 1 cleared, the search wraps to 2. When an ending is chosen the
  // index stays put.
  const Case cases[] = {
      {"first stage", 0, 0, 0, {0, 0, 0, 0, 0, 0}, 1, 0, 0},
      {"skips cleared stages", 0, 2, 0, {0, 1, 1, 0, 0, 0}, 3, 0, 0},
      {"wraps round the ring", 3, 3, 0, {1, 1, 0, 0, 1, 0}, 2, 0, 0},
      {"stage five raises the alert", 4, 1, 0, {1, 0, 0, 0, 0, 0}, 1, 1, 0},
      {"fifth without alert ends the game", 1, 4, 0, {1, 0, 1, 1, 1, 0}, 1, 0, 1},
      {"fifth with alert opens the centre", 2, 4, 1, {1, 1, 0, 1, 1, 0}, 5, 1, 0},
      {"centre cleared: conquest", 5, 5, 1, {1, 1, 1, 1, 1, 0}, 5, 1, 2},
  };
  for (const Case& c : cases) {
    PlayStageFixture st;
    st.g.lives = 2;
    st.g.stageIndex = static_cast<uint8_t>(c.stageIndex);
    st.g.stagesCleared = static_cast<uint8_t>(c.clearedBefore);
    st.g.specialAlert = static_cast<uint8_t>(c.alert);
    st.g.stageState = c.states;
    // An ending also returns Session; endingKind is what tells the cases apart.
    EXPECT_EQ(HandOver(st.g), Screen::Session) << c.what;
    EXPECT_EQ(st.g.stageState[c.stageIndex], 1) << c.what;
    EXPECT_EQ(st.g.stagesCleared, c.clearedBefore + 1) << c.what;
    EXPECT_EQ(st.g.stageIndex, c.nextIndex) << c.what;
    EXPECT_EQ(st.g.specialAlert, c.alertAfter) << c.what;
    EXPECT_EQ(st.g.endingKind, c.ending) << c.what;
  }
}

// Clearing stage 0 makes the count 2, short of the five that lead to an ending or the centre, yet
// no stage is open. The search for one has to give up by itself.
TEST(HandOver, NoOpenStageLeftDoesNotHang) {
  PlayStageFixture st;
  st.g.lives = 2;
  st.g.stageIndex = 0;
  st.g.stagesCleared = 1;  // inconsistent with the states, as a developer start can leave it
  st.g.specialAlert = 1;
  st.g.stageState = {0, 1, 1, 1, 1, 1};
  EXPECT_EQ(HandOver(st.g), Screen::Session);
}

}  // namespace
