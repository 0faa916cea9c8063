// The autopilot's lapses: as often and as long as a person's, and the same for one seed.
#include <gtest/gtest.h>

#include <vector>

#include "dev/lapse.h"

namespace {

// The lengths of the lapses in `decisions` decisions.
std::vector<int> LapseLengths(uint32_t seed, int decisions) {
  Lapses lapses(seed);
  std::vector<int> lengths;
  int run = 0;
  for (int i = 0; i < decisions; ++i) {
    if (lapses.Keeping()) {
      ++run;
    } else if (run != 0) {
      lengths.push_back(run);
      run = 0;
    }
  }
  return lengths;
}

TEST(Lapses, BeginOnAboutOneDecisionInFortyAndLastEightToTwentyFourFrames) {
  const int decisions = 200000;
  const std::vector<int> lengths = LapseLengths(3, decisions);
  int kept = 0, shortest = 99, longest = 0;
  for (int n : lengths) kept += n, shortest = std::min(shortest, n), longest = std::max(longest, n);
  // A lapse begins on 2.5 % of the decisions taken outside a lapse, and lasts 16 frames on average.
  const double free = decisions - kept;
  EXPECT_NEAR(lengths.size() / free, 0.025, 0.002);
  EXPECT_EQ(shortest, 8);
  EXPECT_EQ(longest, 24);
  EXPECT_NEAR(static_cast<double>(kept) / lengths.size(), 16, 0.5);
}

TEST(Lapses, OneSeedGivesOneRunAndAnotherSeedAnother) {
  EXPECT_EQ(LapseLengths(7, 20000), LapseLengths(7, 20000));
  EXPECT_NE(LapseLengths(7, 20000), LapseLengths(8, 20000));
}

}  // namespace
