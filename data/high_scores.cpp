#include "data/high_scores.h"

#include <algorithm>

#include "data/score_codec.h"
#include "data/score_merge.h"
#include "platform/files/whole_file.h"
#include "platform/platform.h"
#include "shell/program_end.h"
#include "shell/replay_hooks.h"

std::string HighScorePath() { return plat::WorkDir() + "/hscore.hsc"; }

HighScoreSave::HighScoreSave(const score::Table& table) : file_(HighScorePath()), table_(table) {}

bool HighScoreSave::Begin(std::string* error) { return file_.Begin(error); }

bool HighScoreSave::Merge(std::string* error) {
  // Another game in the same folder may have saved since this one read the file: its
  // results stay, and ours are entered among them.
  std::string text, cause;
  bool missing = false;
  if (!plat::ReadWholeFile(file_.Path(), &text, &cause, &missing)) {
    if (missing) return true;  // nothing to keep
    *error = "cannot read the best-score file '" + file_.Path() + "' again before saving: " + cause;
    return false;
  }
  score::Table onDisk{};
  std::string problem;
  if (!score::ParseFile(text, &onDisk, &problem)) {
    *error = "the best-score file '" + file_.Path() + "' was damaged since the game started: " + problem;
    return false;
  }
  table_ = score::MergeTables(onDisk, table_);
  return true;
}

bool HighScoreSave::Write(std::string* error) {
  return file_.Write(score::FormatFile(table_, [] { return plat::Rnd(); }), error);
}

bool HighScoreSave::Commit(std::string* error) { return file_.Commit(error); }

void SaveHighScores(GameState& g, uint8_t& mode) {
  if (mode == 1) {
    for (int i = 0; i < score::kEntries; ++i) g.highScores[static_cast<size_t>(i)] = score::DefaultEntry(i);
  }
  // A replay or the demo playing: its result stays in memory, the file is the player's own.
  if (TheReplayHooks().scoresInMemory) return;
  HighScoreSave save(g.highScores);
  std::string error;
  if (!save.Begin(&error) || !save.Merge(&error) || !save.Write(&error) || !save.Commit(&error)) {
    // Play goes on with the table in memory; a file that was there is left as it was.
    plat::Warn("the best scores were not saved: " + error +
               (save.File().TargetExisted() ? "; the best-score file was left as it was"
                                            : "; no best-score file was written"));
  }
  g.highScores = save.Table();
}

void LoadHighScores(GameState& g) {
  g.highScores.fill(0);
  const std::string path = HighScorePath();
  std::string text, cause;
  if (!plat::ReadWholeFile(path, &text, &cause)) Fatal("cannot read the best-score file '" + path + "': " + cause);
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
  // Deliberate: a score above 99999 enters as 99999, so the file never holds a corrupted entry.
  return stageDigit * 100000 + std::clamp<int32_t>(score, 0, 99999);
}
