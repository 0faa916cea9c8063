// The binary stage file: a 24-byte header and one 10-byte record per enemy, little-endian,
// each field with its own width. Pure byte handling, shared by the loader, the compiler
// and the fuzz targets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr size_t kStageHeaderBytes = 24;
constexpr size_t kStageRecordBytes = 10;

struct StageRecord {
  float y = 0;  // stored before x, as in the header
  float x = 0;
  uint8_t strength = 0;  // hit points, also the points the enemy is worth
  uint8_t pattern = 0;
};

struct StageFile {
  uint8_t enemyCount = 0;
  uint8_t reflectWalls = 0;
  int32_t sideLineColor = 0;
  int32_t bandLineColor = 0;
  float bossTriggerY = 0;
  float bossY = 0;
  float bossX = 0;
  int16_t bossHpMax = 0;
  std::vector<StageRecord> records;  // enemyCount of them; the last is the boss
};

// Reads the header and the records it announces. Bytes after the last record are ignored.
// On bad bytes returns false with the problem in words (no file name).
bool ParseStageBytes(const uint8_t* data, size_t size, StageFile* out, std::string* problem);
// The file's bytes: 24 + 10 * records.size(); the count byte is written as enemyCount.
std::vector<uint8_t> EncodeStageBytes(const StageFile& stage);
