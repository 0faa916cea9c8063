// The best-score table and its file "hscore.hsc" in the working folder.
#pragma once

#include <cstdint>
#include <string>

#include "data/score_codec.h"
#include "platform/files/atomic_file.h"
#include "shell/game_state.h"

// The path of the best-score file in the working folder.
std::string HighScorePath();
// mode 1: fill the table with the defaults first; 0: write the table as it is.
// The file is replaced atomically: an interruption leaves the old or the new table. Just
// before the new file is written the file on disk is read again, and results that another
// game saved meanwhile are kept (the table in memory then holds both games' results).
// A file that cannot be written is reported in one line and play goes on; the old file stays
// as it was.
void SaveHighScores(GameState& g, uint8_t& mode);

// The steps of one save, in this order; SaveHighScores runs them one after the other.
// Each failure returns false with one message naming the file and the cause.
class HighScoreSave {
 public:
  explicit HighScoreSave(const score::Table& table);
  bool Begin(std::string* error);   // the temporary file
  bool Merge(std::string* error);   // the table on disk read again and merged in
  bool Write(std::string* error);   // the merged table into the temporary file
  bool Commit(std::string* error);  // renamed into place
  const score::Table& Table() const { return table_; }
  const plat::FileReplacement& File() const { return file_; }

 private:
  plat::FileReplacement file_;
  score::Table table_;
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
