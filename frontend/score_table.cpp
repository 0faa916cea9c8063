// The best-score ranking and the score table page.
#include "frontend/score_table.h"

#include <algorithm>
#include <string>

#include "data/high_scores.h"
#include "platform/platform.h"
#include "shell/text.h"
#include "shell/texts.h"

namespace {

// The lowest five digits hold the points and the digits above them the cleared stages plus one:
// 412345 is 12345 points with 4 - 1 = 3 stages.
int32_t PointsOf(int32_t entry) { return entry % 100000; }
int32_t StagesClearedOf(int32_t entry) { return entry / 100000 - 1; }

}  // namespace

int RankScore(GameState& g) {
  for (int i = 0; i < 10; ++i) {
    // Strictly less, so a score equal to an entry ranks below it.
    if (PointsOf(g.highScores[i]) < g.score) {
      // Runs from the end upwards so that each entry is copied before it is overwritten; the last
      // one drops out.
      for (int k = 9; k >= std::min(i + 1, 9); --k) g.highScores[k] = g.highScores[k - 1];
      g.highScores[i] = MakeScoreEntry(g.stagesCleared, g.score);
      return i;
    }
  }
  return -1;
}

void DrawScoreTable(GameState& g) {
  plat::Surface& back = g.PicBack;
  for (int j = 0; j <= 100; ++j) {
    float y = static_cast<float>(110 + 2 * j);
    plat::Line(back, 70, y, 220, y, plat::Rgb(255, 255, 255));
  }
  for (int i = 0; i < 10; ++i) {
    int16_t y = static_cast<int16_t>(112 + 20 * i);
    int32_t entry = g.highScores[i];
    std::string points = std::to_string(PointsOf(entry));
    DrawText(g, Ordinal(i + 1), static_cast<int16_t>(75 + 8 * (1 - i / 9)), y, 10, 8);
    // Each digit moves the start 8 pixels left to keep the right edges in line: 3 digits start at
    // 126, 5 at 110.
    DrawText(g, TextWith(TextId::ScorePoints, points), static_cast<int16_t>(150 - 8 * static_cast<int>(points.size())),
             y, 10, 8);
    DrawText(g, StagesCleared(StagesClearedOf(entry)), 170, y, 10, 8);
  }
}

void DrawRanking(GameState& g, int place, int16_t x) {
  const std::string text = TextWith(TextId::RankedIn, Ordinal(place + 1));
  DrawText(g, text, x, 203, 16, 7);
  DrawText(g, text, x, 200, 16, 9);
}
