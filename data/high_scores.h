// The best-score table and its file "hscore.hsc" in the working folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/score_codec.h"
#include "platform/files/atomic_file.h"
#include "platform/files/file_lock.h"
#include "shell/game_state.h"

// The path of the best-score file in the working folder.
std::string HighScorePath();
// mode 1: fill the table with the defaults first; 0: write the table as it is.
// The file is replaced atomically: an interruption leaves the old or the new table. Just
// before the new file is written the file on disk is read again, and the results this game
// entered since it last read or wrote the file are entered among what the file holds now:
// results that another game saved meanwhile are kept, and two equal results are two entries
// (the table in memory then holds both games' results). The re-read and the rename are done
// under a lock beside the file ("hscore.hsc.lock"), so that no other game's save comes
// between them; a lock that cannot be had within a few seconds gives one warning, and the
// save goes on without it. A file that cannot be written is reported in one line and play
// goes on; the old file stays as it was.
void SaveHighScores(GameState& g, uint8_t& mode);

// How long a save waits for another game's save to finish before going on without the lock.
constexpr double kHighScoreLockWait = 3.0;

// The steps of one save, in this order; SaveHighScores runs them one after the other.
// Each failure returns false with one message naming the file and the cause.
class HighScoreSave {
 public:
  // `base`: the table as this game last found the file, when known; the results to save are
  // those of `table` that it does not hold. Without it, every entry of `table` that the file
  // holds counts as the same result.
  explicit HighScoreSave(const score::Table& table, const score::Table* base = nullptr);
  bool Begin(std::string* error);  // the temporary file
  // The lock beside the file, tried for up to `seconds` (0: once); Busy and Failed say why.
  plat::FileLock::Result Lock(double seconds, std::string* cause);
  bool Merge(std::string* error);   // the table on disk read again and merged in
  bool Write(std::string* error);   // the merged table into the temporary file
  bool Commit(std::string* error);  // renamed into place, and the lock let go
  const score::Table& Table() const { return table_; }
  const plat::FileReplacement& File() const { return file_; }
  // The table the file holds as far as this save knows (read again, or written); none
  // before the re-read, or when no file was there.
  const std::optional<score::Table>& OnDisk() const { return onDisk_; }

 private:
  plat::FileReplacement file_;
  plat::FileLock lock_;
  score::Table table_;
  std::optional<score::Table> base_, onDisk_;
};
// Reads the table; a damaged file ends the program with a message (FatalError) and is
// left untouched.
void LoadHighScores(GameState& g);
// The number that field 0 (A), 1 (B) or 2 (C) of a sixteen-character line holds;
// -1 when the line holds no such number.
int32_t DecodeScoreField(const std::string& line, uint8_t& field);

// The table entry of a finished game: (stagesCleared + 1) then the score in five digits;
// a score above 99999 enters as 99999 so that the entry never overflows its digits.
int32_t MakeScoreEntry(int stagesCleared, int32_t score);
