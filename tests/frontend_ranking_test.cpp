// The ranking of a finished game into the best-score table.
#include <gtest/gtest.h>

#include "frontend/score_table.h"

namespace {

const std::array<int32_t, 10> kDefaultTable = {200135, 200120, 200105, 100090, 100075,
                                               100060, 100045, 100030, 100015, 100000};

GameState WithDefaultTable(int32_t score, uint8_t stagesCleared) {
  GameState g;
  g.highScores = kDefaultTable;
  g.score = score;
  g.stagesCleared = stagesCleared;
  return g;
}

}  // namespace

TEST(Ranking, EntersBelowTheFirstEntryItBeatsAndDropsTheTenth) {
  GameState g = WithDefaultTable(100, 1);
  EXPECT_EQ(RankScore(g), 3);
  const std::array<int32_t, 10> expected = {200135, 200120, 200105, 200100, 100090,
                                            100075, 100060, 100045, 100030, 100015};
  EXPECT_EQ(g.highScores, expected);
}

TEST(Ranking, ScoresThatBeatNothingLeaveTheTableAlone) {
  GameState g = WithDefaultTable(0, 0);
  EXPECT_EQ(RankScore(g), -1);
  EXPECT_EQ(g.highScores, kDefaultTable);
}

TEST(Ranking, EdgesOfTheTable) {
  struct Case {
    int32_t score;
    uint8_t cleared;
    int rank;
    int32_t entry;
  } cases[] = {
      {1, 0, 9, 100001},       // replaces the entry with 0 points
      {136, 6, 0, 700136},     // new best; every stage cleared
      {120, 0, 2, 100120},     // equal points do not pass an entry: placed below it
      {123456, 2, 0, 399999},  // above five digits: capped, never a corrupted entry
  };
  for (const Case& c : cases) {
    GameState g = WithDefaultTable(c.score, c.cleared);
    ASSERT_EQ(RankScore(g), c.rank) << c.score;
    EXPECT_EQ(g.highScores[c.rank], c.entry) << c.score;
  }
}

TEST(Ranking, EqualScoresOfTwoGamesKeepTheirOrder) {
  GameState g = WithDefaultTable(500, 1);
  ASSERT_EQ(RankScore(g), 0);
  g.stagesCleared = 2;
  ASSERT_EQ(RankScore(g), 1);  // the later game goes below the earlier one
  EXPECT_EQ(g.highScores[0], 200500);
  EXPECT_EQ(g.highScores[1], 300500);
}
