// The new-game reset: every new-game field gets its value, the settings and the best-score
// table stay, and what the last boss left in its working values stays too.
#include <gtest/gtest.h>

#include <memory>

#include "frontend/new_game.h"
#include "shell/game_state.h"

namespace {

TEST(NewGame, ResetsTheNewGameFieldsAndKeepsSettingsScoresAndTheBossesWorkingValues) {
  auto g = std::make_unique<GameState>();
  // What a game over leaves behind.
  g->lives = 0;
  g->score = 4321;
  g->stagesCleared = 3;
  g->stageIndex = 4;
  g->stageState = {3, 3, 0, 3, 1, 0};
  g->specialAlert = 1;
  g->endingKind = 2;
  g->frameStep = 1;
  g->shotNext = 17;
  g->laserNext = 5;
  g->fanStock = 0;
  g->nextExtendScore = 6000;
  g->frameRateMode = 1;
  g->bulletOutline = 1;
  g->backgroundHatch = 1;
  g->highScores = {600100, 500000, 400000, 300000, 200000, 100500, 100400, 100300, 100200, 100000};
  g->bossWork = {-7, 130};
  g->bossTarget = {212.5f, 88.25f};

  ResetForNewGame(*g);

  EXPECT_EQ(g->lives, 5);
  EXPECT_EQ(g->score, 0);
  EXPECT_EQ(g->stagesCleared, 0);
  EXPECT_EQ(g->stageIndex, 0);
  EXPECT_EQ(g->stageState, (std::array<uint8_t, 6>{}));
  EXPECT_EQ(g->specialAlert, 0);
  EXPECT_EQ(g->endingKind, 0);
  EXPECT_EQ(g->frameStep, 2);
  EXPECT_EQ(g->shotNext, 0);
  EXPECT_EQ(g->laserNext, 0);
  EXPECT_EQ(g->fanStock, 2);
  EXPECT_EQ(g->nextExtendScore, 2000);
  EXPECT_EQ(g->frameRateMode, 1);
  EXPECT_EQ(g->bulletOutline, 1);
  EXPECT_EQ(g->backgroundHatch, 1);
  EXPECT_EQ(g->highScores[0], 600100);
  EXPECT_EQ(g->bossWork, (std::array<int16_t, 2>{-7, 130}));
  EXPECT_EQ(g->bossTarget.x, 212.5f);
  EXPECT_EQ(g->bossTarget.y, 88.25f);
}

}  // namespace
