// Placeholder until the best-score file lands: a default table kept in memory.
#include "data/high_scores.h"

#include "platform/platform.h"

std::string HighScorePath() { return plat::WorkDir() + "/hscore.hsc"; }

void SaveHighScores(GameState& g, uint8_t& mode) {
  if (mode == 1) {
    for (int i = 0; i < 10; ++i) g.highScores[i] = ((9 - i) / 7 + 1) * 100000 + (9 - i) * 15;
  }
}

void LoadHighScores(GameState&) {}

int32_t DecodeScoreField(const std::string&, uint8_t&) { return 0; }

int32_t MakeScoreEntry(int stagesCleared, int32_t score) {
  int32_t points = score < 0 ? 0 : score > 99999 ? 99999 : score;
  return (stagesCleared + 1) * 100000 + points;
}
