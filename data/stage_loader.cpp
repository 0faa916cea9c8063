/*
 * Puts a stage into the game state: music, pictures, loop points, cleared lasers, then the stage
 * file. LoadStage parses the file into a local StageFile and calls Fatal if reading or parsing
 * fails, so that bad bytes do not reach the Store functions. The header goes in first because its
 * enemy count sizes the per-enemy tables, and the records go in last because they need those rows.
 * The stage text compiler shares the name suffix and the Store functions.
 */
#include "data/stage_loader.h"

#include <algorithm>
#include <vector>

#include "platform/files/whole_file.h"
#include "platform/platform.h"
#include "platform/surface.h"
#include "shell/picture_load.h"
#include "shell/program_end.h"
#include "shell/sound.h"

namespace {

// Music loop points (song-pointer units) of stage indices 0 to 5.
constexpr int16_t kBgmLoops[6][3] = {
    {80, 272, 528}, {80, 336, 592}, {80, 336, 592}, {80, 272, 528}, {80, 336, 592}, {180, 588, 992},
};

// The stage index whose boss starts with the fire timer that is never counted down.
constexpr int kHeldTimerStage = 3;

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  std::string cause;
  if (!plat::ReadWholeFile(path, &bytes, &cause)) Fatal("cannot read the stage file '" + path + "': " + cause);
  return bytes;
}

}  // namespace

std::string StageVariantSuffix(int stageIndex, int specialAlert) {
  // Index 2 with the alert set gives "b" and so stage3b.std; index 4 gives stage5.std either way.
  return (specialAlert != 0 && stageIndex < 4) ? "b" : "";
}

std::string StageFileName(int stageIndex, int specialAlert) {
  return "stgdata/stage" + std::to_string(stageIndex + 1) + StageVariantSuffix(stageIndex, specialAlert) + ".std";
}

void StoreStageHeader(GameState& g, const StageFile& s) {
  g.enemyCount = s.enemyCount;
  g.reflectWalls = s.reflectWalls;
  g.sideLineColor = s.sideLineColor;
  g.bandLineColor = s.bandLineColor;
  g.bossTriggerY = s.bossTriggerY;
  g.bossPos.y = s.bossY;
  g.bossPos.x = s.bossX;
  g.bossHpMax = s.bossHpMax;
}

void StoreStageRecords(GameState& g, const StageFile& s, bool copyStrengthToHp) {
  for (g.loopIndex = 0; g.loopIndex < s.enemyCount; ++g.loopIndex) {
    const size_t i = static_cast<size_t>(g.loopIndex);
    g.enemyPos[i].y = s.records[i].y;
    g.enemyPos[i].x = s.records[i].x;
    g.enemyHpMax[i] = s.records[i].strength;
    g.enemyPattern[i] = s.records[i].pattern;
    if (copyStrengthToHp) g.enemyHp[i] = g.enemyHpMax[i];
  }
}

void LoadStage(GameState& g) {
  const std::string n = std::to_string(g.stageIndex + 1);
  const std::string v = StageVariantSuffix(g.stageIndex, g.specialAlert);

  // The alias must be free before it can be opened again for the new stage.
  SendCommand("close BGM");
  // Stage indices above 5 share stage6.mid.
  SendCommand("open midi/stage" + std::to_string(std::min(g.stageIndex + 1, 6)) + ".mid alias BGM");
  SendCommand("set BGM time format song pointer");

  // The pictures come from the program's folder (LoadPicture adds it).
  LoadPicture(g.PicBG, "bmp/bg" + n + ".bmp");
  LoadPicture(g.PicGate, "bmp/gate" + n + ".bmp");
  // The file holds the left half of the gate; its mirror image becomes the right half.
  plat::StretchBlt(g.PicGate, 150, 0, 150, 150, g.PicGate, 149, 0, -150, 150, plat::SRCCOPY);

  // Stage indices beyond the table keep the loop points they had.
  if (g.stageIndex < 6) {
    for (int k = 0; k < 3; ++k) g.bgmLoop[static_cast<size_t>(k)] = kBgmLoops[g.stageIndex][k];
  }

  // The laser slots live in the game state, so values from the stage before would otherwise still
  // be there.
  for (int k = 0; k < kLaserSlots; ++k) {
    g.laserOwner[static_cast<size_t>(k)] = 0;
    g.laserDuration[static_cast<size_t>(k)] = 0;
    g.laserTimer[static_cast<size_t>(k)] = 0;
  }
  g.lastHitEnemy = 0;

  const std::string path = plat::DataDir() + "/stgdata/stage" + n + v + ".std";
  const std::vector<uint8_t> bytes = ReadWholeFile(path);
  StageFile stage;
  std::string problem;
  if (!ParseStageBytes(bytes.data(), bytes.size(), &stage, &problem)) {
    Fatal("the stage file '" + path + "' is damaged: " + problem);
  }
  StoreStageHeader(g, stage);
  SizeEnemyTables(g, g.enemyCount);
  // The last row is the boss, and it exists only once the tables are sized. The parser refuses an
  // enemy count of 0, so the subtraction cannot wrap.
  if (g.stageIndex == kHeldTimerStage) g.enemyFireTimer[g.enemyCount - 1u] = kHeldFireTimer;
  g.bossHp = g.bossHpMax;
  StoreStageRecords(g, stage, true);
}
