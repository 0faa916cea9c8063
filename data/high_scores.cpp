#include "data/high_scores.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "data/atomic_file.h"
#include "data/score_codec.h"
#include "platform/platform.h"
#include "shell/program_end.h"

std::string HighScorePath() { return plat::WorkDir() + "/hscore.hsc"; }

void SaveHighScores(GameState& g, uint8_t& mode) {
  if (mode == 1) {
    for (int i = 0; i < score::kEntries; ++i) g.highScores[static_cast<size_t>(i)] = score::DefaultEntry(i);
  }
  const std::string text = score::FormatFile(g.highScores, [] { return plat::Rnd(); });
  std::string error;
  if (!ReplaceFileContents(HighScorePath(), text, &error)) {
    Fatal("cannot save the best scores: " + error + "; the previous best-score file was left as it was");
  }
}

void LoadHighScores(GameState& g) {
  g.highScores.fill(0);
  const std::string path = HighScorePath();
  std::ifstream in(path, std::ios::binary);
  if (!in) Fatal("cannot read the best-score file '" + path + "': " + std::strerror(errno));
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) Fatal("cannot read the best-score file '" + path + "'");
  score::Table table{};
  std::string problem;
  if (!score::ParseFile(text, &table, &problem)) {
    Fatal("the best-score file '" + path + "' is damaged: " + problem + "; it was left untouched");
  }
  g.highScores = table;
}

int32_t DecodeScoreField(const std::string& line, uint8_t& field) { return score::FieldValue(line, field); }

int32_t MakeScoreEntry(int stagesCleared, int32_t score) {
  const int32_t stageDigit = std::clamp(stagesCleared, 0, 9) + 1;
  return stageDigit * 100000 + std::clamp<int32_t>(score, 0, 99999);
}
