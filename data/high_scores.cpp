#include "data/high_scores.h"

#include <algorithm>
#include <exception>

#include "data/score_codec.h"
#include "data/score_merge.h"
#include "platform/files/whole_file.h"
#include "platform/platform.h"
#include "shell/program_end.h"
#include "shell/replay_hooks.h"

namespace {

// The table as this game last found the best-score file: loaded, read again or written;
// with the file's path, so that a table of another working folder is never taken for it.
struct KnownFile {
  std::string path;
  score::Table table{};
};
std::optional<KnownFile>& LastKnownFile() {
  static std::optional<KnownFile> known;
  return known;
}
std::optional<score::Table> KnownFileTable() {
  const std::optional<KnownFile>& known = LastKnownFile();
  if (!known || known->path != HighScorePath()) return std::nullopt;
  return known->table;
}
void NoteFileTable(const score::Table& table) { LastKnownFile() = KnownFile{HighScorePath(), table}; }

// The file is from outside: a fault in reading it is a problem in words like any other.
bool ParseScores(const std::string& text, score::Table* table, std::string* problem) {
  try {
    return score::ParseFile(text, table, problem);
  } catch (const std::exception& e) {
    *problem = std::string("it cannot be read (") + e.what() + ")";
    return false;
  }
}

}  // namespace

std::string HighScorePath() { return plat::WorkDir() + "/hscore.hsc"; }

HighScoreSave::HighScoreSave(const score::Table& table, const score::Table* base)
    : file_(HighScorePath()), table_(table) {
  if (base) base_ = *base;
}

bool HighScoreSave::Begin(std::string* error) { return file_.Begin(error); }

plat::FileLock::Result HighScoreSave::Lock(double seconds, std::string* cause) {
  return lock_.Take(file_.Path() + ".lock", seconds, cause);
}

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
  if (!ParseScores(text, &onDisk, &problem)) {
    *error = "the best-score file '" + file_.Path() + "' was damaged since the game started: " + problem;
    return false;
  }
  table_ = base_ ? score::MergeTables(onDisk, *base_, table_) : score::MergeTables(onDisk, table_);
  onDisk_ = onDisk;
  return true;
}

bool HighScoreSave::Write(std::string* error) {
  return file_.Write(score::FormatFile(table_, [] { return plat::Rnd(); }), error);
}

bool HighScoreSave::Commit(std::string* error) {
  const bool ok = file_.Commit(error);
  lock_.Release();
  if (ok) onDisk_ = table_;
  return ok;
}

void SaveHighScores(GameState& g, uint8_t& mode) {
  if (mode == 1) {
    for (int i = 0; i < score::kEntries; ++i) g.highScores[static_cast<size_t>(i)] = score::DefaultEntry(i);
  }
  // A replay or the demo playing: its result stays in memory, the file is the player's own.
  if (TheReplayHooks().scoresInMemory) return;
  // The defaults hold no result of this game's: whatever a file holds by now stays as it is.
  const std::optional<score::Table> base = mode == 1 ? std::optional<score::Table>(g.highScores) : KnownFileTable();
  HighScoreSave save(g.highScores, base ? &*base : nullptr);
  std::string error;
  bool ok = save.Begin(&error);
  if (ok) {
    std::string cause;
    if (save.Lock(kHighScoreLockWait, &cause) != plat::FileLock::Result::Held) {
      plat::Warn("the best scores are saved without their lock (" + cause +
                 "): a result another game saves at this very moment may be lost");
    }
    ok = save.Merge(&error) && save.Write(&error) && save.Commit(&error);
  }
  if (!ok) {
    // Play goes on with the table in memory; a file that was there is left as it was.
    plat::Warn("the best scores were not saved: " + error +
               (save.File().TargetExisted() ? "; the best-score file was left as it was"
                                            : "; no best-score file was written"));
  }
  if (save.OnDisk()) NoteFileTable(*save.OnDisk());
  g.highScores = save.Table();
}

void LoadHighScores(GameState& g) {
  g.highScores.fill(0);
  const std::string path = HighScorePath();
  std::string text, cause;
  if (!plat::ReadWholeFile(path, &text, &cause)) Fatal("cannot read the best-score file '" + path + "': " + cause);
  score::Table table{};
  std::string problem;
  if (!ParseScores(text, &table, &problem)) {
    Fatal("the best-score file '" + path + "' is damaged: " + problem + "; it was left untouched");
  }
  g.highScores = table;
  NoteFileTable(table);
}

int32_t DecodeScoreField(const std::string& line, uint8_t& field) { return score::FieldValue(line, field); }

int32_t MakeScoreEntry(int stagesCleared, int32_t score) {
  const int32_t stageDigit = std::clamp(stagesCleared, 0, 9) + 1;
  // Deliberate: a score above 99999 enters as 99999, so the file never holds a corrupted entry.
  return stageDigit * 100000 + std::clamp<int32_t>(score, 0, 99999);
}
