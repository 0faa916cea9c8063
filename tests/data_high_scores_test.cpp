/*
 * Checks the best-score table from the arithmetic of one entry up to the running program. The
 * ScoreEntry, ScoreCodec and ScoreMerge tests work on numbers, strings and tables alone, while the
 * HighScoreFileTest ones send tables from a fresh GameState through a real file in a scratch
 * folder. The steps of a save come in the order Begin, Lock, Merge, Write, Commit, and the
 * interleaving tests call them by hand for two games sharing one file, once without Lock and once
 * with it. The last test starts the built program on a damaged file and reads its exit status and
 * error output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include "data/high_scores.h"
#include "data/score_codec.h"
#include "data/score_merge.h"
#include "shell/program_end.h"
#include "tests/data_test_support.h"

using datatest::ReadFile;
using datatest::WriteFile;

namespace {

// An entry is (stages + 1) * 100000 + points, so 200135 means 1 stage and 135 points. Tables are
// ranked by the points alone: 300100 belongs between 200105 and 100090, since its 100 points lie
// between 105 and 90.
const score::Table kDefaults = {200135, 200120, 200105, 100090, 100075, 100060, 100045, 100030, 100015, 100000};

// The sixteen characters between the quotes of each line.
std::vector<std::string> Lines(const std::string& file) {
  // getline leaves the carriage return on the line; taking sixteen characters from index 1 drops
  // it together with both quotes. An empty line would make substr throw, so this is for
  // well-formed files.
  std::vector<std::string> lines;
  std::istringstream in(file);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line.substr(1, 16));
  return lines;
}

// The inverse of Lines: sixteen characters become twenty bytes with the two quotes, CR and LF. The
// length is not checked, which lets tests build files with too few lines.
std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += "\"" + l + "\"\r\n";
  return text;
}

TEST(ScoreEntry, BuiltFromStagesAndPointsWithTheCapAt99999) {
  EXPECT_EQ(MakeScoreEntry(0, 0), 100000);
  EXPECT_EQ(MakeScoreEntry(1, 135), 200135);
  EXPECT_EQ(MakeScoreEntry(6, 99999), 799999);
  EXPECT_EQ(MakeScoreEntry(6, 100000), 799999);
  // The cap has to be applied before the stage part is added: 400000 + 2147483647 would overflow a
  // 32-bit int, while 400000 + 99999 gives the expected 499999.
  EXPECT_EQ(MakeScoreEntry(3, 2147483647), 499999);
}

TEST(ScoreCodec, FieldsGiveBackTheEntryTwiceAndTheSum) {
  float draw = 0;
  auto rnd = [&] {
    draw += 0.37f;
    if (draw >= 1) draw -= 1;
    return draw;
  };
  for (int32_t entry : {100000, 200135, 799999, 412345, 1099999}) {
    const std::string line = score::EncodeLine(entry, rnd);
    ASSERT_EQ(line.size(), 16u);
    int sum = 0;
    // Characters 0 to 11 carry the entry twice and characters 12 to 15 carry the sum of their
    // codes. Fields 0 and 1 must both decode to the entry, field 2 to the sum computed here.
    for (int k = 0; k < 12; ++k) sum += static_cast<unsigned char>(line[static_cast<size_t>(k)]);
    for (uint8_t field : {0, 1, 2}) {
      uint8_t f = field;
      EXPECT_EQ(DecodeScoreField(line, f), field == 2 ? sum : entry) << line << " field " << int(field);
    }
    // The line is stored between quotes, so a quote inside it would end it early. Blanks, control
    // characters and commas are ruled out as well.
    for (char c : line) {
      EXPECT_TRUE(c > ' ' && c <= '~' && c != '"' && c != ',') << line;
    }
  }
  // An unknown field number and a text that is too short both give -1, which no real entry or sum
  // can be.
  uint8_t unknown = 3;
  EXPECT_EQ(DecodeScoreField(score::EncodeLine(100000, rnd), unknown), -1);
  uint8_t a = 0;
  EXPECT_EQ(DecodeScoreField("short", a), -1);
}

TEST(ScoreCodec, ASumOfFewerThanFourDigitsIsPaddedWithEncodedZeros) {
  // With every random part 0 the entry 100000 has the smallest codes: a sum of three digits.
  const std::string line = score::EncodeLine(100000, [] { return 0.0f; });
  ASSERT_EQ(line.size(), 16u);
  uint8_t c = 2;
  const int32_t sum = DecodeScoreField(line, c);
  EXPECT_LT(sum, 1000);
  // Character 12 is the first of the four sum digits. With a draw of 0 the digit 0 is encoded as
  // kBaseA itself, so finding it here shows that the three-digit sum was padded on the left.
  EXPECT_EQ(line.substr(12, 1), std::string(1, static_cast<char>(score::kBaseA)));  // an encoded 0
  int32_t entry = 0;
  EXPECT_TRUE(score::CheckLine(line, &entry));
  EXPECT_EQ(entry, 100000);
}

// An entry of 0 is not encoded but written as sixteen letters a, and it reads back as 100000, the
// entry for no stages and no points. A zero therefore does not survive a round trip, while its
// neighbours do.
TEST(ScoreCodec, EmptyLinesAreWrittenForZeroAndReadAs100000) {
  score::Table table = kDefaults;
  table[4] = 0;
  const std::string file = score::FormatFile(table, [] { return 0.5f; });
  EXPECT_EQ(Lines(file)[4], "aaaaaaaaaaaaaaaa");
  score::Table back{};
  std::string problem;
  ASSERT_TRUE(score::ParseFile(file, &back, &problem)) << problem;
  EXPECT_EQ(back[4], 100000);
  EXPECT_EQ(back[3], kDefaults[3]);
}

TEST(ScoreCodec, EditsAreDetectedButSwappedLinesPass) {
  float x = 0.1f;
  // Keeps the fractional part of 3.7 times the last value: 0.1 gives 0.37, then 0.369, then
  // 0.3653. The sequence is repeatable and stays in [0, 1).
  auto rnd = [&] { return x = x * 3.7f - static_cast<float>(static_cast<int>(x * 3.7f)); };
  const std::vector<std::string> lines = Lines(score::FormatFile(kDefaults, rnd));
  score::Table table{};
  std::string problem;

  for (size_t i = 0; i < lines.size(); ++i) {
    // Only the twelve summed characters are edited. Changing a single one moves the sum away from
    // the one stored in the last four, so the check has to fail. The choice between Z and Y makes
    // sure that the edit really changes the character.
    for (size_t k = 0; k < 12; ++k) {
      std::vector<std::string> edited = lines;
      edited[i][k] = edited[i][k] == 'Z' ? 'Y' : 'Z';
      EXPECT_FALSE(score::ParseFile(Join(edited), &table, &problem)) << i << " " << k;
      EXPECT_NE(problem.find("line " + std::to_string(i + 1) + " fails its check"), std::string::npos) << problem;
    }
  }

  // Exchanging the first six characters of two lines leaves each line with parts of two different
  // entries (200135 and 100060), which the check must notice.
  std::vector<std::string> swappedA = lines;
  swappedA[0].replace(0, 6, lines[5].substr(0, 6));
  swappedA[5].replace(0, 6, lines[0].substr(0, 6));
  EXPECT_FALSE(score::ParseFile(Join(swappedA), &table, &problem));

  // Whole lines stay consistent in themselves and carry no position, so exchanging them passes.
  // ParseFile does not sort either: the 100000 from the last line simply ends up in front.
  std::vector<std::string> swapped = lines;
  std::swap(swapped[0], swapped[9]);
  ASSERT_TRUE(score::ParseFile(Join(swapped), &table, &problem)) << problem;
  EXPECT_EQ(table[0], 100000);
  EXPECT_EQ(table[9], 200135);
}

// Runs the base SetUp first and then makes a new GameState, so no table carries over from one test
// to the next. File() asks HighScorePath() anew on each call.
class HighScoreFileTest : public datatest::ScratchFolder {
 protected:
  void SetUp() override {
    ScratchFolder::SetUp();
    g = std::make_unique<GameState>();
  }
  std::string File() const { return HighScorePath(); }
  std::unique_ptr<GameState> g;
};

TEST_F(HighScoreFileTest, AFreshFolderGetsTheDefaultTable) {
  EXPECT_EQ(HighScorePath(), Path("hscore.hsc").string());
  uint8_t createDefaults = 1;
  SaveHighScores(*g, createDefaults);
  EXPECT_EQ(g->highScores, kDefaults);
  const std::string file = ReadFile(File());
  ASSERT_EQ(file.size(), 10u * 20u);
  for (size_t i = 0; i < 10; ++i) {
    const std::string line = file.substr(i * 20, 20);
    EXPECT_EQ(line.front(), '"');
    EXPECT_EQ(line.substr(17), "\"\r\n");
    EXPECT_NE(line.substr(1, 16), "aaaaaaaaaaaaaaaa");
  }
  // Filling the table with 7 first proves that the load brings the defaults back from the file,
  // not that the save left them in memory.
  g->highScores.fill(7);
  LoadHighScores(*g);
  EXPECT_EQ(g->highScores, kDefaults);
}

TEST_F(HighScoreFileTest, SavingTwiceGivesTwoFilesThatLoadTheSame) {
  const score::Table table = {799999, 412345, 300000, 200135, 100090, 100075, 100060, 100045, 100030, 100015};
  g->highScores = table;
  uint8_t asIs = 0;
  SaveHighScores(*g, asIs);
  const std::string first = ReadFile(File());
  SaveHighScores(*g, asIs);
  const std::string second = ReadFile(File());
  // The random draws make the bytes differ although the table is the same. The second save also
  // meets its own earlier file and must not enter the results again, which the comparison after
  // loading would show.
  EXPECT_NE(first, second);
  for (const std::string& file : {first, second}) {
    WriteFile(File(), file);
    g->highScores.fill(0);
    LoadHighScores(*g);
    EXPECT_EQ(g->highScores, table);
  }
}

TEST_F(HighScoreFileTest, ADamagedFileEndsTheProgramAndIsLeftUntouched) {
  uint8_t createDefaults = 1;
  SaveHighScores(*g, createDefaults);
  const std::vector<std::string> lines = Lines(ReadFile(File()));
  std::vector<std::string> edited = lines;
  edited[3][2] = edited[3][2] == 'Q' ? 'R' : 'Q';
  std::string shortLine = Join(lines);
  shortLine.replace(20 * 6 + 1, 16, "abc");
  struct Case {
    std::string file;
    const char* problem;
  };
  const Case cases[] = {
      {Join(edited), "line 4 fails its check"},
      {Join(std::vector<std::string>(lines.begin(), lines.begin() + 7)), "has only 7 lines"},
      {"", "has only 0 lines"},
      {shortLine, "line 7 is shorter than sixteen characters"},
  };
  for (const Case& c : cases) {
    WriteFile(File(), c.file);
    try {
      LoadHighScores(*g);
      // Reached only when the load did not throw. A damaged file must end in FatalError, with the
      // path, the cause and the promise to leave the file alone in its message; the bytes are
      // compared afterwards to hold it to that promise.
      ADD_FAILURE() << c.problem << ": no error";
    } catch (const FatalError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(File()), std::string::npos) << message;
      EXPECT_NE(message.find(c.problem), std::string::npos) << message;
      EXPECT_NE(message.find("left untouched"), std::string::npos) << message;
    }
    EXPECT_EQ(ReadFile(File()), c.file);
  }
}

// Files in the working folder other than the named ones: leftover temporary files.
std::vector<std::string> Strays(const std::filesystem::path& dir, const std::vector<std::string>& known) {
  std::vector<std::string> strays;
  // Subfolders are not entered but would be listed by name. The order of the entries is
  // unspecified, which does not matter because callers expect an empty result.
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (std::find(known.begin(), known.end(), name) == known.end()) strays.push_back(name);
  }
  return strays;
}

// A failed save does not stop the game; it speaks of the old file only when there was one.
TEST_F(HighScoreFileTest, AFailedSaveSaysWhatFailedAndLeavesEverythingAsItWas) {
  struct Case {
    const char* label;
    std::function<void()> prepare;
    std::vector<const char*> words;
  };
  const std::string hsc = File();
  const Case cases[] = {
      {"read-only file",
       [&] {
         WriteFile(hsc, score::FormatFile(kDefaults, [] { return 0.5f; }));
         // On POSIX systems a rename depends on the rights of the folder, not on those of the file
         // being replaced. The save therefore has to look at the file's own mode to respect a
         // read-only file.
         std::filesystem::permissions(hsc, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
       },
       {"read-only", "left as it was"}},
      {"damaged since the start",
       [&] { WriteFile(hsc, "\"AAAAAAAAAAAAAAAA\"\r\n"); },
       {"damaged since the game started", "line 1 fails its check", "left as it was"}},
      {"folder in its place",
       [&] { std::filesystem::create_directories(hsc + "/inside"); },
       {"folder", "left as it was"}},
      {"no working folder",
       [&] { std::filesystem::remove_all(dir_); },
       {"temporary file", "no such file", "no best-score file was written"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Puts the scene back before each case: an earlier one may have removed the folder, and
    // remove_all clears hsc whether it was left as a file or as a folder.
    std::filesystem::create_directories(dir_);
    std::filesystem::remove_all(hsc);
    std::filesystem::remove(Path("mci.log"));
    c.prepare();
    const bool existed = std::filesystem::exists(hsc);
    // A folder in the file's place counts as existing but has no bytes to read, so the contents
    // are kept and compared for a regular file only.
    const std::string before = existed && std::filesystem::is_regular_file(hsc) ? ReadFile(hsc) : "";
    g->highScores = kDefaults;
    g->highScores[0] = 799999;
    uint8_t asIs = 0;
    // The game goes on: one line says the scores were not saved, and the table stays in memory.
    ::testing::internal::CaptureStderr();
    SaveHighScores(*g, asIs);
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(message.rfind("soshojin: warning: the best scores were not saved: ", 0), 0u) << message;
    EXPECT_NE(message.find(hsc), std::string::npos) << message;
    for (const char* w : c.words) EXPECT_NE(message.find(w), std::string::npos) << w << " in: " << message;
    // The first line break found must also be the last character, so the message is exactly one
    // line.
    EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
    EXPECT_EQ(g->highScores[0], 799999);
    if (existed && std::filesystem::is_regular_file(hsc)) {
      EXPECT_EQ(ReadFile(hsc), before);
    }
    if (std::filesystem::exists(dir_)) {
      EXPECT_EQ(Strays(dir_, {"hscore.hsc", "hscore.hsc.lock", "mci.log"}), std::vector<std::string>{});
    }
    std::filesystem::create_directories(dir_);
    // Gives the owner full rights again after the read-only case. Passing the error code keeps the
    // call from throwing when nothing stands at hsc, as in the last case.
    std::error_code ec;
    std::filesystem::permissions(hsc, std::filesystem::perms::owner_all, ec);
  }
}

TEST_F(HighScoreFileTest, ASaveKeepsThePermissionsOfTheFileItReplaces) {
  uint8_t createDefaults = 1;
  SaveHighScores(*g, createDefaults);
  namespace fs = std::filesystem;
  // Mode 0640. The save puts a new file in the old one's place, and that file would otherwise keep
  // the mode it was created with, so the old mode has to be carried over.
  const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(File(), mode);
  g->highScores[0] = 799999;
  uint8_t asIs = 0;
  SaveHighScores(*g, asIs);
  EXPECT_EQ(fs::status(File()).permissions(), mode);
  LoadHighScores(*g);
  EXPECT_EQ(g->highScores[0], 799999);
}

// With two tables, a result that stands in both is kept as often as the table holding it more
// often has it: 100090 twice on disk and three times in ours gives three, not five. The merged
// list is ranked by points and cut to ten, so low entries drop off the end.
TEST(ScoreMerge, ResultsOfBothGamesAreKeptInRankingOrder) {
  struct Case {
    const char* label;
    score::Table onDisk, ours, merged;
  };
  const score::Table d = kDefaults;
  const Case cases[] = {
      {"nothing new", d, d, d},
      {"ours only",
       d,
       {200135, 200120, 200105, 300100, 100090, 100075, 100060, 100045, 100030, 100015},
       {200135, 200120, 200105, 300100, 100090, 100075, 100060, 100045, 100030, 100015}},
      {"one each",
       {200135, 200120, 200105, 100090, 100080, 100075, 100060, 100045, 100030, 100015},
       {200135, 200120, 200105, 300100, 100090, 100075, 100060, 100045, 100030, 100015},
       {200135, 200120, 200105, 300100, 100090, 100080, 100075, 100060, 100045, 100030}},
      {"equal points: the one on disk first",
       {200135, 200120, 200105, 400100, 100090, 100075, 100060, 100045, 100030, 100015},
       {200135, 200120, 200105, 300100, 100090, 100075, 100060, 100045, 100030, 100015},
       {200135, 200120, 200105, 400100, 300100, 100090, 100075, 100060, 100045, 100030}},
      {"the same result twice in ours",
       {200135, 200120, 200105, 100090, 100090, 100075, 100060, 100045, 100030, 100015},
       {200135, 200120, 200105, 100090, 100090, 100090, 100075, 100060, 100045, 100030},
       {200135, 200120, 200105, 100090, 100090, 100090, 100075, 100060, 100045, 100030}},
      {"what the other game pushed out stays out",
       {300999, 300998, 300997, 300996, 300995, 300994, 300993, 300992, 300991, 300990},
       d,
       {300999, 300998, 300997, 300996, 300995, 300994, 300993, 300992, 300991, 300990}},
  };
  for (const Case& c : cases) EXPECT_EQ(score::MergeTables(c.onDisk, c.ours), c.merged) << c.label;
}

// Two games save into one folder at once, their steps interleaved in every possible order:
// after every step the file on disk is whole (the old table or a new one), no temporary
// file is left, and a save that reads the file after the other's rename keeps both results.
TEST_F(HighScoreFileTest, TwoSavesInterleavedNeverLeaveADamagedFile) {
  uint8_t createDefaults = 1;
  SaveHighScores(*g, createDefaults);
  const std::string start = ReadFile(File());
  score::Table a = kDefaults, b = kDefaults;
  score::EnterResult(a, 300100);
  score::EnterResult(b, 200095);
  int orders = 0;
  // Bit k of `order` set: step k of the eight is one of game B's.
  for (int order = 0; order < 256; ++order) {
    // Four of the eight steps must belong to each game, which leaves 8 choose 4 = 70 orders; the
    // count is checked at the end.
    if (__builtin_popcount(order) != 4) continue;
    ++orders;
    SCOPED_TRACE("order " + std::to_string(order));
    WriteFile(File(), start);
    HighScoreSave saves[2] = {HighScoreSave(a), HighScoreSave(b)};
    int next[2] = {0, 0}, mergedAt[2] = {0, 0}, committedAt[2] = {99, 99};
    for (int k = 0; k < 8; ++k) {
      const int who = (order >> k) & 1;
      HighScoreSave& s = saves[who];
      std::string error;
      bool ok = false;
      // Each game goes through its own steps in the fixed order, whatever the other does in
      // between. Lock is left out on purpose here: what is tested is that the file stays whole
      // even without it.
      switch (next[who]++) {
        case 0: ok = s.Begin(&error); break;
        case 1:
          ok = s.Merge(&error);
          mergedAt[who] = k;
          break;
        case 2: ok = s.Write(&error); break;
        case 3:
          ok = s.Commit(&error);
          committedAt[who] = k;
          break;
      }
      ASSERT_TRUE(ok) << error;
      score::Table onDisk{};
      std::string problem;
      ASSERT_TRUE(score::ParseFile(ReadFile(File()), &onDisk, &problem)) << "after step " << k << ": " << problem;
    }
    EXPECT_EQ(Strays(dir_, {"hscore.hsc", "hscore.hsc.lock", "mci.log"}), std::vector<std::string>{});
    g->highScores.fill(0);
    LoadHighScores(*g);
    const bool hasA = std::count(g->highScores.begin(), g->highScores.end(), 300100) == 1;
    const bool hasB = std::count(g->highScores.begin(), g->highScores.end(), 200095) == 1;
    const int last = committedAt[0] > committedAt[1] ? 0 : 1;
    EXPECT_TRUE(last == 0 ? hasA : hasB) << "the later rename publishes its own table";
    // The later save is sure to contain the other result only if it read the file after the
    // other's commit. With order 240 game B merges at step 5, after A's commit at step 3, so both
    // results remain. With order 170 B merges at step 3 but A commits at step 6, so A's result may
    // be lost and nothing is claimed about it.
    if (mergedAt[last] > committedAt[1 - last]) {
      EXPECT_TRUE(hasA && hasB) << "it read the other's table first";
    }
  }
  EXPECT_EQ(orders, 70);
}

// With the table found at the start as a third input, only what ours has beyond base is entered
// into the table on disk. Two games with the same new result then give it twice, which the merge
// of two tables cannot do, since it sees the same entry on both sides and keeps one.
TEST(ScoreMerge, WhatThisGameAddedSinceItFoundTheFileIsEnteredEqualResultsTwice) {
  struct Case {
    const char* label;
    score::Table onDisk, base, ours, merged;
  };
  const score::Table d = kDefaults;
  score::Table dX = d, dXX = d, dXY = d, dY = d;
  score::EnterResult(dX, 200095);
  score::EnterResult(dXX, 200095);
  score::EnterResult(dXX, 200095);
  score::EnterResult(dY, 300050);
  dXY = dX;
  score::EnterResult(dXY, 300050);
  const Case cases[] = {
      {"nothing new", d, d, d, d},
      {"the other game saved the same result", dX, d, dX, dXX},
      {"the other game saved another result", dY, d, dX, dXY},
      {"this game's result already saved once", dX, dX, dX, dX},
      {"the file holds what this game found", d, d, dX, dX},
  };
  for (const Case& c : cases) EXPECT_EQ(score::MergeTables(c.onDisk, c.base, c.ours), c.merged) << c.label;
}

// Two games that loaded the same table end with the same result one after the other: the
// table keeps both entries, through the game's own save.
TEST_F(HighScoreFileTest, TwoGamesEndingWithTheSameResultKeepTwoEntries) {
  uint8_t createDefaults = 1;
  SaveHighScores(*g, createDefaults);
  // Must come before the other game's save, so that this game starts from the defaults and its
  // later result counts as new.
  LoadHighScores(*g);
  // The other game, which loaded the same table, saves first.
  score::Table other = kDefaults;
  score::EnterResult(other, 200095);
  HighScoreSave first(other, &kDefaults);
  std::string error;
  ASSERT_TRUE(first.Begin(&error) && first.Merge(&error) && first.Write(&error) && first.Commit(&error)) << error;
  score::EnterResult(g->highScores, 200095);
  uint8_t asIs = 0;
  SaveHighScores(*g, asIs);
  // Looks at the table in memory before any load: the save also brings the merged table back into
  // the state.
  EXPECT_EQ(std::count(g->highScores.begin(), g->highScores.end(), 200095), 2);
  LoadHighScores(*g);
  EXPECT_EQ(std::count(g->highScores.begin(), g->highScores.end(), 200095), 2);
  // A third save of this game adds nothing more.
  SaveHighScores(*g, asIs);
  // A result that has been saved once no longer counts as new, so repeating the save leaves two
  // entries, not three.
  EXPECT_EQ(std::count(g->highScores.begin(), g->highScores.end(), 200095), 2);
}

// Two games that loaded the same table save the same result at once, each with its lock,
// their steps after making the temporary file interleaved in every order: a save that finds
// the other's lock held waits (its step comes again later). Whatever the order, the table
// keeps both entries.
TEST_F(HighScoreFileTest, TwoSavesInterleavedUnderTheLockLoseNothing) {
  uint8_t createDefaults = 1;
  SaveHighScores(*g, createDefaults);
  const std::string start = ReadFile(File());
  score::Table result = kDefaults;
  score::EnterResult(result, 200095);
  int orders = 0, waits = 0;
  // Bit k of `order` set: game B takes the k-th turn of the eight.
  for (int order = 0; order < 256; ++order) {
    if (__builtin_popcount(order) != 4) continue;
    ++orders;
    SCOPED_TRACE("order " + std::to_string(order));
    WriteFile(File(), start);
    // Both saves carry the same result and the same starting table, the case in which one entry is
    // most easily lost.
    HighScoreSave saves[2] = {HighScoreSave(result, &kDefaults), HighScoreSave(result, &kDefaults)};
    std::string error;
    ASSERT_TRUE(saves[0].Begin(&error) && saves[1].Begin(&error)) << error;
    int next[2] = {0, 0};
    // After the eight turns, the one left (if any) finishes.
    for (int k = 0; next[0] < 4 || next[1] < 4; ++k) {
      ASSERT_LT(k, 100) << "the saves went round in circles";
      // The first game to get the lock is not held up again, so its four turns are enough to
      // finish, and after turn eight only the other can have steps left. With order 170 game A
      // commits at turn 6, B gets the lock at turn 7 and finishes in turns 8 to 10.
      int who = k < 8 ? (order >> k) & 1 : next[0] < 4 ? 0 : 1;
      // A turn given to a finished game goes to the other one. The loop condition guarantees that
      // at least one of them still has work.
      if (next[who] == 4) who = 1 - who;
      HighScoreSave& s = saves[who];
      bool ok = false;
      switch (next[who]) {
        case 0: {
          // Both games run in one thread, so a call that waited here would keep the holder from
          // moving on. Busy leaves next unchanged, and the same step is tried again at this game's
          // next turn. Commit must release the lock while the save object still lives, or the
          // other game would run into the limit of 100.
          const plat::FileLock::Result lock = s.Lock(0, &error);
          ASSERT_NE(lock, plat::FileLock::Result::Failed) << error;
          if (lock == plat::FileLock::Result::Busy) {
            ++waits;
            continue;  // this game waits; its turn comes again
          }
          ok = true;
          break;
        }
        case 1: ok = s.Merge(&error); break;
        case 2: ok = s.Write(&error); break;
        case 3: ok = s.Commit(&error); break;
      }
      ASSERT_TRUE(ok) << error;
      ++next[who];
    }
    g->highScores.fill(0);
    LoadHighScores(*g);
    EXPECT_EQ(std::count(g->highScores.begin(), g->highScores.end(), 200095), 2);
  }
  EXPECT_EQ(orders, 70);
  // Without a single refused lock the test would say nothing about waiting.
  EXPECT_GT(waits, 0) << "no order found the lock held";
}

// A lock another program holds for longer than a save waits: the save goes on with one
// warning, and its result is kept.
TEST_F(HighScoreFileTest, ALockHeldTooLongGivesOneWarningAndTheSaveGoesOn) {
  uint8_t createDefaults = 1;
  SaveHighScores(*g, createDefaults);
  LoadHighScores(*g);
  plat::FileLock held;
  std::string cause;
  // Taken through a separate FileLock in this same process and not released before the save, so
  // the save has to run out of patience.
  ASSERT_EQ(held.TryTake(File() + ".lock", &cause), plat::FileLock::Result::Held) << cause;
  score::EnterResult(g->highScores, 200095);
  uint8_t asIs = 0;
  ::testing::internal::CaptureStderr();
  SaveHighScores(*g, asIs);
  const std::string message = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  EXPECT_NE(message.find("without their lock"), std::string::npos) << message;
  EXPECT_NE(message.find(File() + ".lock"), std::string::npos) << message;
  LoadHighScores(*g);
  EXPECT_EQ(std::count(g->highScores.begin(), g->highScores.end(), 200095), 1);
}

TEST(HighScoreStartup, ADamagedFileStopsTheGameBeforeTheTitle) {
  namespace fs = std::filesystem;
  if (!fs::exists(fs::path(SOSHOJIN_DATA_DIR) / "bmp/chara.bmp")) GTEST_SKIP() << "the pictures are not built";
  // The process id in the name keeps test runs that go on at the same time out of each other's
  // folder.
  const fs::path dir = fs::temp_directory_path() / ("soshojin_hsc_start_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string damaged = "\"AAAAAAAAAAAAAAAA\"\r\n";
  WriteFile(dir / "hscore.hsc", damaged);
  // The single quotes keep paths with blanks in one piece for the shell. The limit of 5 frames
  // ends the program even if it should accept the file, in which case the exit status check
  // reports it.
  const std::string cmd = "'" + std::string(SOSHOJIN_BINARY) + "' --headless --mute --frames 5 --workdir '" +
                          dir.string() + "' 2>'" + (dir / "stderr").string() + "'";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::string err = ReadFile(dir / "stderr");
  EXPECT_NE(err.find("hscore.hsc"), std::string::npos) << err;
  EXPECT_NE(err.find("left untouched"), std::string::npos) << err;
  EXPECT_EQ(ReadFile(dir / "hscore.hsc"), damaged);
  fs::remove_all(dir);
}

}  // namespace
