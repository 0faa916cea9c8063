/*
 * Checks the way from a stage text to the binary stage file. CompileTest writes a text into a
 * scratch folder, compiles it and looks at the bytes or at the error message, including that a
 * failed run leaves an earlier result alone. One test goes through GameState to see which values
 * the compiler sets there, and the last two use the built data folder and the program's command
 * line.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "data/stage_compiler.h"
#include "data/stage_file.h"
#include "data/stage_text.h"
#include "shell/program_end.h"
#include "tests/data_test_support.h"

using datatest::ReadFile;
using datatest::WriteFile;

namespace {

// Twenty numbers: the enemy count; the wall flag and two line colours; the boss trigger line; the
// boss's Y, X and hit points; then Y, X, strength and pattern for each enemy. Y comes before X
// throughout, and the last record is the boss.
const char* const kSevenLines = "3\n0,255,16777215\n-4000\n75,150,80\n-100,40,5,3\n-200,260,5,3\n-4000,150,80,100\n";

std::string Hex(const std::string& bytes) {
  std::string out;
  char buf[4];
  // Going through unsigned char matters: a byte such as C5 would be negative where char is signed
  // and print as FFFFFFC5. The buffer holds two digits, a blank and the closing zero.
  for (unsigned char c : bytes) {
    std::snprintf(buf, sizeof buf, "%02X ", c);
    out += buf;
  }
  return out;
}

class CompileTest : public datatest::ScratchFolder {
 protected:
  // Compiles `text`; the error message, or "" on success.
  std::string Compile(const std::string& text) {
    WriteFile(Path("in.txt"), text);
    std::string error;
    if (CompileStageFile(Path("in.txt").string(), Path("out.std").string(), &error)) return "";
    // An empty message on failure would be returned as "" and look like success to the caller.
    EXPECT_FALSE(error.empty());
    return error;
  }
};

// The header takes 24 bytes: count and wall flag 1 each, two colours of 4, the trigger line, boss
// Y and boss X as 4-byte floats, and 2 for the hit points. Each record takes 10: two floats, then
// strength and pattern in one byte each. So 24 + 3 * 10 = 54. Numbers are little-endian; -4000 is
// C57A0000 and appears as 00 00 7A C5.
TEST_F(CompileTest, SevenLinesGiveTheFiftyFourByteFile) {
  ASSERT_EQ(Compile(kSevenLines), "");
  const std::string expected =
      "03 00 FF 00 00 00 FF FF FF 00 00 00 7A C5 00 00 96 42 00 00 16 43 50 00 "
      "00 00 C8 C2 00 00 20 42 05 03 "
      "00 00 48 C3 00 00 82 43 05 03 "
      "00 00 7A C5 00 00 16 43 50 64 ";
  EXPECT_EQ(Hex(ReadFile(Path("out.std"))), expected);
}

TEST_F(CompileTest, LayoutOfTheTextDoesNotMatter) {
  ASSERT_EQ(Compile(kSevenLines), "");
  const std::string reference = ReadFile(Path("out.std"));
  // Commas and line ends separate fields equally, and only the order of the twenty numbers counts.
  // Blanks around a number, empty lines at the end and forms like -4e3 change nothing.
  const char* const layouts[] = {
      "3,0,255,16777215,-4000,75,150,80,-100,40,5,3,-200,260,5,3,-4000,150,80,100",
      "3\r\n0,255,16777215\r\n-4000\r\n75,150,80\r\n-100,40,5,3\r\n-200,260,5,3\r\n-4000,150,80,100\r\n",
      " 3 \n\t0 , 255,16777215\n-4000.0\n75,150,80\n-100,40,5,3\n-200,260,5,3\n-4e3,150,80,100\n\n\n",
      "3\n,255,16777215\n-4000\n75,150,80\n-100,40,5,3\n-200,260,5,3\n-4000,150,80,100",  // empty = 0
      "3\n0\n255\n16777215\n-4000\n75\n150\n80\n-100\n40\n5\n3\n-200\n260\n5\n3\n-4000\n150\n80\n100\n",
  };
  for (const char* text : layouts) {
    ASSERT_EQ(Compile(text), "") << text;
    EXPECT_EQ(ReadFile(Path("out.std")), reference) << text;
  }
}

TEST_F(CompileTest, WholeNumberFieldsRoundHalvesToEven) {
  // Rounding halves to even gives 0.5 as 0, 1.5 as 2, -2.5 as -2, 80.5 as 80, 4.5 as 4 and 99.5 as
  // 100. The trigger line and the positions are floats and keep their fractions.
  ASSERT_EQ(Compile("1\n0.5,1.5,-2.5\n-1.5\n1,2,80.5\n-7.25,3,4.5,99.5\n"), "");
  StageFile s;
  std::string problem;
  const std::string bytes = ReadFile(Path("out.std"));
  ASSERT_TRUE(ParseStageBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &s, &problem));
  EXPECT_EQ(s.reflectWalls, 0);
  EXPECT_EQ(s.sideLineColor, 2);
  EXPECT_EQ(s.bandLineColor, -2);
  EXPECT_EQ(s.bossTriggerY, -1.5f);
  EXPECT_EQ(s.bossHpMax, 80);
  EXPECT_EQ(s.records[0].y, -7.25f);
  EXPECT_EQ(s.records[0].strength, 4);
  EXPECT_EQ(s.records[0].pattern, 100);
}

TEST_F(CompileTest, BadTextStopsWithFileRecordAndFieldAndWritesNothing) {
  struct Case {
    std::string text;
    std::vector<const char*> words;  // all must appear in the message
  };
  // Three valid records to follow a faulty header, so that the header is the only thing wrong in
  // those cases.
  const std::string boss = "\n-100,40,5,3\n-200,260,5,3\n-4000,150,80,100\n";
  // The limits are those of the named types: Byte ends at 255, Integer at 32767, Long at
  // 2147483647 and Single near 3.4e38. A strength of 255.5 fails because it rounds to the even
  // 256, yet the message quotes the number as written. A count of 0 is refused as well.
  const Case cases[] = {
      {"256\n0,255,16777215\n-4000\n75,150,80" + boss, {"line 1", "header", "\"enemy count\"", "256", "Byte"}},
      {"0\n0,255,16777215\n-4000\n75,150,80\n", {"header", "\"enemy count\"", "0 enemies"}},
      {"3\n-1,255,16777215\n-4000\n75,150,80" + boss, {"line 2", "header", "\"wall flag\"", "-1"}},
      {"3\n0,2147483648,0\n-4000\n75,150,80" + boss, {"header", "\"side line colour\"", "Long"}},
      {"3\n0,255,16777215\n1e39\n75,150,80" + boss, {"header", "\"boss trigger line\"", "Single"}},
      {"3\n0,255,16777215\n-4000\n75,150,32768" + boss, {"line 4", "\"boss hit points\"", "Integer"}},
      {"3\n0,255,16777215\n-4000\n75,150,80\n-100,40,5,3\n-200,260,255.5,3\n-4000,150,80,100\n",
       {"line 6", "enemy record 2 of 3", "\"strength\"", "255.5"}},
      {"3\n0,255,16777215\n-4000\n75,150,80\n-100,40,5,3\n-200,260,5,3\n-4000,150,80,256\n",
       {"line 7", "enemy record 3 of 3 (the boss)", "\"pattern\""}},
      {"3\n0,255,16777215\n-4000\n75,150,80\n-100,40,5,3\n-200,260,5,3\n-4000,150,80\n",
       {"enemy record 3 of 3", "\"pattern\"", "missing"}},
      {"3\n0,255,16777215\n-4000\n75,150,80\n-100,4O,5,3\n-200,260,5,3\n-4000,150,80,100\n",
       {"line 5", "enemy record 1 of 3", "\"X\"", "\"4O\" is not a number"}},
      {std::string(kSevenLines) + "-10,10,1,1\n", {"line 8", "follows the last of the 3 enemy records"}},
      {"", {"header", "\"enemy count\"", "missing"}},
  };
  const std::string inPath = Path("in.txt").string();
  for (const Case& c : cases) {
    // A stage file from before must stay as it was.
    WriteFile(Path("out.std"), "old stage file");
    const std::string error = Compile(c.text);
    ASSERT_FALSE(error.empty()) << c.text;
    EXPECT_NE(error.find(inPath), std::string::npos) << error;
    for (const char* word : c.words) EXPECT_NE(error.find(word), std::string::npos) << word << " in: " << error;
    EXPECT_EQ(ReadFile(Path("out.std")), "old stage file") << error;
    // Names beginning with out.std.new belong to the temporary file, which must be gone after a
    // failure.
    for (const auto& e : std::filesystem::directory_iterator(dir_)) {
      EXPECT_EQ(e.path().filename().string().rfind("out.std.new", 0), std::string::npos) << "left behind: " << e.path();
    }
  }
  // Now without an earlier stage file: a failed run must not create one either.
  std::filesystem::remove(Path("out.std"));
  ASSERT_FALSE(Compile("300\n").empty());
  EXPECT_FALSE(std::filesystem::exists(Path("out.std")));
}

TEST_F(CompileTest, MissingTextAndUnwritableTargetAreReported) {
  std::string error;
  EXPECT_FALSE(CompileStageFile(Path("none.txt").string(), Path("out.std").string(), &error));
  EXPECT_NE(error.find(Path("none.txt").string()), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(Path("out.std")));

  WriteFile(Path("in.txt"), kSevenLines);
  // The text is good here but the target's folder does not exist, so the message has to name the
  // target, not the text.
  const std::string target = Path("no such folder/out.std").string();
  EXPECT_FALSE(CompileStageFile(Path("in.txt").string(), target, &error));
  EXPECT_NE(error.find(target), std::string::npos) << error;
}

TEST_F(CompileTest, CompileStageTextUsesTheStageAndVariantAndLeavesTheValuesInTheState) {
  WriteFile(Path("stgdata/txtstage3b.txt"), kSevenLines);
  auto g = std::make_unique<GameState>();
  // The index counts from 0, so 2 stands for stage 3, and specialAlert picks the variant with the
  // b in its name.
  g->stageIndex = 2;
  g->specialAlert = 1;
  g->bossHp = 9;
  CompileStageText(*g);
  EXPECT_EQ(ReadFile(Path("stgdata/stage3b.std")).size(), 54u);
  EXPECT_EQ(g->enemyCount, 3);
  EXPECT_EQ(g->bandLineColor, 16777215);
  EXPECT_EQ(g->bossPos.y, 75);
  EXPECT_EQ(g->bossPos.x, 150);
  ASSERT_EQ(g->enemyHpMax.size(), 3u);
  ASSERT_EQ(g->bulletState.size(), 3u);
  EXPECT_EQ(g->enemyPos[1].x, 260);
  EXPECT_EQ(g->enemyPattern[2], 100);
  EXPECT_EQ(g->enemyHp[2], 0) << "strength is copied to enemyHp only by the loader";
  // The 80 hit points in the text do not reach bossHp, which keeps the value it had before.
  EXPECT_EQ(g->bossHp, 9);

  g->stageIndex = 4;  // no variant for stage 5: its text is missing here
  EXPECT_THROW(CompileStageText(*g), FatalError);
  EXPECT_FALSE(std::filesystem::exists(Path("stgdata/stage5.std")));
}

TEST(StageTexts, EveryShippedTextCompilesIntoTheBuiltStageFile) {
  namespace fs = std::filesystem;
  int seen = 0;
  // The stage texts are written into the stgdata folder by the build, from the designs.
  for (const auto& entry : fs::directory_iterator(fs::path(SOSHOJIN_DATA_DIR) / "stgdata")) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("txtstage", 0) != 0 || entry.path().extension() != ".txt") continue;
    ++seen;
    StageFile s;
    std::string problem;
    ASSERT_TRUE(ParseStageText(ReadFile(entry.path()), &s, &problem)) << name << ": " << problem;
    EXPECT_GE(s.records.back().pattern, 100) << name << ": the last record is the boss";
    // Cuts the 8 characters of "txtstage" from the front and the 4 of ".txt" from the end:
    // txtstage3b.txt has 14 characters, 14 - 12 leaves the two of "3b", and the file compared is
    // stage3b.std.
    const std::string built = std::string(SOSHOJIN_DATA_DIR) + "/stgdata/stage" + name.substr(8, name.size() - 12) +
                              ".std";
    EXPECT_EQ(ReadFile(built), datatest::Bytes(EncodeStageBytes(s))) << built;
  }
  // With no text in the folder the loop would check nothing and still pass.
  EXPECT_GE(seen, 1);
}

TEST(StageCompilerCommand, ReportsBadTextWithStatusOne) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("soshojin_compile_cmd_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  WriteFile(dir / "good.txt", kSevenLines);
  // Announces three enemies but holds one record, so the first gap is in record 2 of 3.
  WriteFile(dir / "bad.txt", "3\n0,255,16777215\n-4000\n75,150,80\n-100,40,5,3\n");
  const std::string bin = SOSHOJIN_BINARY;
  // Returns the exit status, or -1 if the command did not end normally. Each run overwrites the
  // stderr file, so the text read later comes from the bad run alone.
  auto run = [&](const std::string& in, const std::string& out) {
    const std::string cmd = "'" + bin + "' --compile-stage-file '" + (dir / in).string() + "' '" +
                            (dir / out).string() + "' 2>'" + (dir / "stderr").string() + "'";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(run("good.txt", "good.std"), 0);
  EXPECT_EQ(ReadFile(dir / "good.std").size(), 54u);
  EXPECT_EQ(run("bad.txt", "bad.std"), 1);
  const std::string err = ReadFile(dir / "stderr");
  EXPECT_NE(err.find("bad.txt"), std::string::npos) << err;
  EXPECT_NE(err.find("enemy record 2 of 3"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one line: " << err;
  EXPECT_FALSE(fs::exists(dir / "bad.std"));
  fs::remove_all(dir);
}

}  // namespace
