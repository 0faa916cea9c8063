/*
 * Checks how a stage's file name is chosen, how its bytes are encoded and parsed, and what a load
 * leaves in the GameState. One sample builder feeds the byte-level tests directly and the load
 * tests through files in a scratch folder. The byte-level tests need no platform. The load tests
 * need it started, with the bitmaps of all six stages on disk, before LoadStage runs. A damaged
 * stage makes the parser return false with a problem text, while the loader throws a FatalError
 * that also names the file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "data/stage_file.h"
#include "data/stage_loader.h"
#include "shell/program_end.h"
#include "tests/data_test_support.h"

using datatest::Bytes;
using datatest::WriteFile;

namespace {

// Builds a stage with n records whose values differ by index, so a swapped field or record shows
// up. Every fraction is a multiple of 0.25 and exact in a float, which lets the tests compare with
// plain equality. A record holds y, x, hit points and pattern, in that order; for n = 3 the last
// one is (-102.5, 42.25, 7, 100). Pattern 100 marks the last record only.
StageFile SampleStage(int n) {
  StageFile s;
  s.enemyCount = static_cast<uint8_t>(n);
  s.reflectWalls = 2;  // taken as stored; only 1 makes bullets rebound
  s.sideLineColor = 0x123456;
  s.bandLineColor = -5;
  s.bossTriggerY = -4000.25f;
  s.bossY = 75.5f;
  s.bossX = 150.75f;
  s.bossHpMax = 300;
  for (int i = 0; i < n; ++i) {
    s.records.push_back({-100.5f - static_cast<float>(i), 40.25f + static_cast<float>(i), static_cast<uint8_t>(5 + i),
                         static_cast<uint8_t>(i == n - 1 ? 100 : 3 + i)});
  }
  return s;
}

// The number in the name is the index plus one, and any non-zero alert counts: index 1 with alert
// 7 gives stage2b. Indexes 4 and 5 ignore the alert.
TEST(StageFileName, VariantSuffixOnlyForTheFirstFourStagesUnderAlert) {
  struct Case {
    int stageIndex, alert;
    const char* name;
  };
  const Case cases[] = {
      {0, 0, "stgdata/stage1.std"},  {0, 1, "stgdata/stage1b.std"}, {2, 1, "stgdata/stage3b.std"},
      {3, 1, "stgdata/stage4b.std"}, {4, 1, "stgdata/stage5.std"},  {5, 1, "stgdata/stage6.std"},
      {2, 0, "stgdata/stage3.std"},  {1, 7, "stgdata/stage2b.std"},
  };
  for (const Case& c : cases) EXPECT_EQ(StageFileName(c.stageIndex, c.alert), c.name) << c.stageIndex;
}

TEST(StageBytes, HeaderAndRecordsRoundTripWithEachFieldsWidth) {
  const StageFile s = SampleStage(3);
  const std::vector<uint8_t> bytes = EncodeStageBytes(s);
  // A 24-byte header plus 3 records of 10 bytes each.
  ASSERT_EQ(bytes.size(), 54u);
  // Y before X, little-endian: the boss Y (75.5f = 0x42970000) at offset 14.
  EXPECT_EQ(bytes[14], 0x00);
  EXPECT_EQ(bytes[16], 0x97);
  EXPECT_EQ(bytes[17], 0x42);
  // 300 is 0x012C, so the low byte 44 comes first and then the high byte 1.
  EXPECT_EQ(bytes[22], 300 & 255);
  EXPECT_EQ(bytes[23], 300 >> 8);
  StageFile back;
  std::string problem;
  ASSERT_TRUE(ParseStageBytes(bytes.data(), bytes.size(), &back, &problem)) << problem;
  // Encoding the parsed stage again compares all encoded fields at once, without relying on an
  // equality operator for StageFile.
  EXPECT_EQ(EncodeStageBytes(back), bytes);
  EXPECT_EQ(back.bandLineColor, -5);
  EXPECT_EQ(back.records[2].pattern, 100);

  // Bytes after the announced records are never read.
  std::vector<uint8_t> longer = bytes;
  // The count in the header still says 3, so the parser has to accept 57 bytes where 54 are
  // needed.
  longer.insert(longer.end(), {0xFF, 0xFF, 0xFF});
  ASSERT_TRUE(ParseStageBytes(longer.data(), longer.size(), &back, &problem)) << problem;
  EXPECT_EQ(EncodeStageBytes(back), bytes);
}

TEST(StageBytes, DamagedFilesAreRefusedWithTheirProblem) {
  const std::vector<uint8_t> good = EncodeStageBytes(SampleStage(3));
  std::vector<uint8_t> zeroCount = good;
  zeroCount[0] = 0;
  std::vector<uint8_t> notANumber = good;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Skips the header and record 0, then the 4-byte y of record 1, so the NaN lands in that
  // record's x at offset 38.
  std::memcpy(&notANumber[24 + 10 + 4], &nan, 4);
  struct Case {
    std::vector<uint8_t> bytes;
    const char* problem;
  };
  // The cuts sit on both sides of the header check: 23 bytes fail it, while 24 bytes pass it and
  // fail on the missing records instead.
  const Case cases[] = {
      {{}, "too short for the 24-byte header"},
      {std::vector<uint8_t>(good.begin(), good.begin() + 23), "too short for the 24-byte header"},
      {std::vector<uint8_t>(good.begin(), good.end() - 1), "3 enemies need 54 bytes, the file has 53"},
      {std::vector<uint8_t>(good.begin(), good.begin() + 24), "3 enemies need 54 bytes, the file has 24"},
      {zeroCount, "enemy count is 0"},
      {notANumber, "enemy record 1 holds a position that is not a finite number"},
  };
  for (const Case& c : cases) {
    StageFile out;
    // A marker that no case's bytes contain as a count; it must survive the refusal, so the parser
    // may not fill the result before all checks have passed.
    out.enemyCount = 77;
    std::string problem;
    EXPECT_FALSE(ParseStageBytes(c.bytes.data(), c.bytes.size(), &out, &problem)) << c.problem;
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    EXPECT_EQ(out.enemyCount, 77) << "a refused file must leave the result alone";
  }
}

class LoadStageTest : public datatest::ScratchFolder {
 protected:
  void SetUp() override {
    // Must come first: it creates the folder that Path() builds on and starts the platform.
    ScratchFolder::SetUp();
    // Every stage's pictures; the gate's left half has a different colour in every column.
    for (int n = 1; n <= 6; ++n) {
      WriteFile(Path("bmp/bg" + std::to_string(n) + ".bmp"),
                datatest::MakeBmp(300, 400, [](int, int) { return 0x404040u; }));
      // The right half is plain white, so a gate that was loaded but not mirrored cannot pass the
      // mirror test.
      WriteFile(Path("bmp/gate" + std::to_string(n) + ".bmp"), datatest::MakeBmp(300, 150, [](int x, int y) {
                  return x < 150 ? static_cast<uint32_t>(x + 256 * y) : 0xFFFFFFu;
                }));
    }
    // Each test gets a new state, but tests that load several times reuse it, so whatever one load
    // fails to reset is seen by the next.
    g = std::make_unique<GameState>();
    g->PicBG.SetSize(302, 402);
    g->PicGate.SetSize(302, 152);
  }
  void WriteStage(const std::string& name, const StageFile& s) {
    WriteFile(Path("stgdata/" + name), Bytes(EncodeStageBytes(s)));
  }
  std::unique_ptr<GameState> g;
};

TEST_F(LoadStageTest, FillsTheStageFieldsAndSizesEveryTableToN) {
  WriteStage("stage1.std", SampleStage(4));
  // Left-overs of an earlier stage with more enemies.
  SizeEnemyTables(*g, 9);
  // The stale table entries all sit at indexes below 4. Shrinking the tables from 9 to 4 would
  // keep them, so the zeros expected below prove that the contents are cleared too.
  g->enemyBlast[2] = 20;
  g->bulletState[3][10] = 1;
  g->bulletNext[1] = 7;
  g->enemyFireTimer[0] = 55;
  g->laserOwner.fill(3);
  g->laserDuration.fill(100);
  g->laserTimer.fill(40);
  g->laserWidth.fill(5);  // not the loader's to clear
  g->lastHitEnemy = 6;

  LoadStage(*g);

  EXPECT_EQ(g->enemyCount, 4);
  EXPECT_EQ(g->reflectWalls, 2);
  EXPECT_EQ(g->sideLineColor, 0x123456);
  EXPECT_EQ(g->bandLineColor, -5);
  EXPECT_EQ(g->bossTriggerY, -4000.25f);
  EXPECT_EQ(g->bossPos.y, 75.5f);
  EXPECT_EQ(g->bossPos.x, 150.75f);
  EXPECT_EQ(g->bossHpMax, 300);
  EXPECT_EQ(g->bossHp, 300);
  // The loop index ends at the enemy count, one past the last enemy.
  EXPECT_EQ(g->loopIndex, 4);
  for (auto size :
       {g->enemyPos.size(), g->bulletPos.size(), g->bulletAngle.size(), g->bulletState.size(), g->bulletBounces.size(),
        g->bulletNext.size(), g->bulletSpeed.size(), g->bulletKind.size(), g->enemyHpMax.size(), g->enemyHp.size(),
        g->enemyBlast.size(), g->enemyPattern.size(), g->enemyFireTimer.size()}) {
    EXPECT_EQ(size, 4u);
  }
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(g->enemyPos[i].y, -100.5f - static_cast<float>(i));
    EXPECT_EQ(g->enemyPos[i].x, 40.25f + static_cast<float>(i));
    EXPECT_EQ(g->enemyHpMax[i], 5 + i);
    EXPECT_EQ(g->enemyHp[i], 5 + i);
    EXPECT_EQ(g->enemyBlast[i], 0);
    EXPECT_EQ(g->enemyFireTimer[i], 0);
    EXPECT_EQ(g->bulletNext[i], 0);
    for (int s = 0; s < kBulletSlots; ++s) EXPECT_EQ(g->bulletState[i][static_cast<size_t>(s)], 0);
  }
  EXPECT_EQ(g->enemyPattern[3], 100);
  // The laser tables have a fixed number of slots that does not depend on the enemy count, and the
  // load clears owner, duration and timer in all of them.
  for (int k = 0; k < kLaserSlots; ++k) {
    EXPECT_EQ(g->laserOwner[static_cast<size_t>(k)], 0);
    EXPECT_EQ(g->laserDuration[static_cast<size_t>(k)], 0);
    EXPECT_EQ(g->laserTimer[static_cast<size_t>(k)], 0);
    EXPECT_EQ(g->laserWidth[static_cast<size_t>(k)], 5);
  }
  EXPECT_EQ(g->lastHitEnemy, 0);
}

TEST_F(LoadStageTest, TheGatesRightHalfIsTheMirrorOfItsLeftHalf) {
  WriteStage("stage1.std", SampleStage(2));
  LoadStage(*g);
  for (int y : {0, 1, 77, 149}) {
    for (int x = 0; x < 150; ++x) {
      // The axis lies between columns 149 and 150: x = 0 pairs those two, and x = 149 pairs 299
      // with 0.
      ASSERT_EQ(g->PicGate.Get(150 + x, y), g->PicGate.Get(149 - x, y)) << x << "," << y;
    }
  }
  EXPECT_EQ(g->PicGate.Get(0, 0), 0u);
  // Column 299 mirrors column 0, whose colour in row 5 is 0 + 256 * 5 = 1280.
  EXPECT_EQ(g->PicGate.Get(299, 5), static_cast<uint32_t>(256 * 5));
}

TEST_F(LoadStageTest, LoopPointsAndFileChoiceByStageIndex) {
  struct Case {
    int stageIndex, alert;
    const char* file;
    int16_t loop0, loop1, loop2;
  };
  const Case cases[] = {
      {0, 0, "stage1.std", 80, 272, 528}, {1, 1, "stage2b.std", 80, 336, 592}, {2, 1, "stage3b.std", 80, 336, 592},
      {3, 0, "stage4.std", 80, 272, 528}, {4, 1, "stage5.std", 80, 336, 592},  {5, 1, "stage6.std", 180, 588, 992},
  };
  for (const Case& c : cases) {
    // The file that must be chosen holds 2 records; every other candidate 3.
    for (int n = 1; n <= 6; ++n) {
      // Rewriting all twelve files resets the 2-record file of the previous case. It also puts a
      // stage5b.std and a stage6b.std on disk, so the alert cases for indexes 4 and 5 show that
      // those are passed over even when they exist.
      WriteStage("stage" + std::to_string(n) + ".std", SampleStage(3));
      WriteStage("stage" + std::to_string(n) + "b.std", SampleStage(3));
    }
    WriteStage(c.file, SampleStage(2));
    g->stageIndex = static_cast<uint8_t>(c.stageIndex);
    g->specialAlert = static_cast<uint8_t>(c.alert);
    LoadStage(*g);
    EXPECT_EQ(g->enemyCount, 2) << c.file;
    EXPECT_EQ(g->bgmLoop[0], c.loop0) << c.stageIndex;
    EXPECT_EQ(g->bgmLoop[1], c.loop1) << c.stageIndex;
    EXPECT_EQ(g->bgmLoop[2], c.loop2) << c.stageIndex;
  }
}

TEST_F(LoadStageTest, StageIndexThreesBossKeepsItsTimerAndASingleRecordIsTheBoss) {
  struct Case {
    int stageIndex, n;
  };
  // The order matters because the state is reused: the second load leaves 1024 in entry 0, and the
  // third, with index 2, must bring it back to 0.
  for (const Case c : {Case{3, 5}, Case{3, 1}, Case{2, 1}}) {
    WriteStage("stage" + std::to_string(c.stageIndex + 1) + ".std", SampleStage(c.n));
    g->stageIndex = static_cast<uint8_t>(c.stageIndex);
    g->specialAlert = 0;
    LoadStage(*g);
    ASSERT_EQ(g->enemyCount, c.n);
    // Stops the test before the loop below would index past a table of the wrong size.
    ASSERT_EQ(g->enemyFireTimer.size(), static_cast<size_t>(c.n));
    for (int i = 0; i < c.n; ++i) {
      // Only the last record of stage index 3 starts with 1024; with a single record that is entry
      // 0.
      const int16_t expected = (c.stageIndex == 3 && i == c.n - 1) ? 1024 : 0;
      EXPECT_EQ(g->enemyFireTimer[static_cast<size_t>(i)], expected) << c.stageIndex << " " << i;
    }
    EXPECT_EQ(g->enemyHp[static_cast<size_t>(c.n - 1)], g->enemyHpMax[static_cast<size_t>(c.n - 1)]);
  }
}

TEST_F(LoadStageTest, SwitchesTheMusicBeforeAnythingElse) {
  WriteStage("stage6.std", SampleStage(2));
  g->stageIndex = 5;
  LoadStage(*g);
  // Without a log there is nothing to compare, so the test is skipped rather than failed; the load
  // itself has still run.
  if (!std::filesystem::exists(Path("mci.log"))) GTEST_SKIP() << "this platform keeps no media command log";
  const std::string log = datatest::ReadFile(Path("mci.log"));
  // Searched as one string, so the three commands must follow each other directly and in this
  // order. The old BGM alias is closed before the name is opened again.
  const std::string expected = "close BGM\nopen midi/stage6.mid alias BGM\nset BGM time format song pointer\n";
  EXPECT_NE(log.find(expected), std::string::npos) << log;
}

TEST_F(LoadStageTest, MissingShortOrEmptyStageFilesEndTheProgramNamingTheFile) {
  const std::vector<uint8_t> good = EncodeStageBytes(SampleStage(3));
  std::vector<uint8_t> zero = good;
  zero[0] = 0;
  struct Case {
    const char* label;
    bool write;
    std::vector<uint8_t> bytes;
    const char* problem;
  };
  const Case cases[] = {
      {"missing", false, {}, "cannot read the stage file"},
      {"short", true, std::vector<uint8_t>(good.begin(), good.end() - 4), "shorter than its header announces"},
      {"header only", true, std::vector<uint8_t>(good.begin(), good.begin() + 10), "too short"},
      {"count 0", true, zero, "enemy count is 0"},
  };
  for (const Case& c : cases) {
    // Clears the file of the previous case; removing a file that does not exist is no error.
    std::filesystem::remove(Path("stgdata/stage1.std"));
    if (c.write) WriteFile(Path("stgdata/stage1.std"), Bytes(c.bytes));
    g->stageIndex = 0;
    try {
      LoadStage(*g);
      // Reached only if LoadStage returns, which would mean that a bad file was accepted.
      ADD_FAILURE() << c.label << ": no error";
    } catch (const FatalError& e) {
      const std::string message = e.what();
      // The message has to carry the full path in the data folder, not just the relative name.
      EXPECT_NE(message.find(Path("stgdata/stage1.std").string()), std::string::npos) << message;
      EXPECT_NE(message.find(c.problem), std::string::npos) << message;
    }
  }
}

}  // namespace
