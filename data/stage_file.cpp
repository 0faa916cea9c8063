/*
 * Converts between the bytes of a stage file and a StageFile one field at a time, so neither
 * struct padding nor the machine's byte order reaches the file. ParseStageBytes checks the size
 * before each group of reads, because ByteReader advances a bare pointer with no end to compare
 * against, and hands the result over only when the checks have passed. EncodeStageBytes writes the
 * same fields in the same order, so a change to one must be made in the other.
 */
#include "data/stage_file.h"

#include <cmath>
#include <cstring>

namespace {

// Little-endian reading of each field with its own width; the caller checks the size first.
struct ByteReader {
  const uint8_t* p;
  uint8_t Byte() { return *p++; }
  uint32_t Raw32() {
    uint32_t v = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
                 static_cast<uint32_t>(p[3]) << 24;
    p += 4;
    return v;
  }
  int16_t Integer() {
    // The low byte comes first: 0x2C 0x01 gives 300, and 0xFF 0xFF gives 65535, which the cast
    // below turns into -1.
    uint16_t v = static_cast<uint16_t>(p[0] | p[1] << 8);
    p += 2;
    return static_cast<int16_t>(v);
  }
  int32_t Long() { return static_cast<int32_t>(Raw32()); }
  float Single() {
    uint32_t bits = Raw32();
    float f;
    // Copies the bit pattern: a numeric cast would convert the value, and reading through a float
    // pointer would break the aliasing rules.
    std::memcpy(&f, &bits, sizeof f);
    return f;
  }
};

struct ByteWriter {
  // Held by reference, so the vector must outlive the writer.
  std::vector<uint8_t>& out;
  void Byte(uint8_t v) { out.push_back(v); }
  void Raw32(uint32_t v) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(v >> (8 * k)));
  }
  void Integer(int16_t v) {
    uint16_t u = static_cast<uint16_t>(v);
    out.push_back(static_cast<uint8_t>(u));
    out.push_back(static_cast<uint8_t>(u >> 8));
  }
  void Long(int32_t v) { Raw32(static_cast<uint32_t>(v)); }
  void Single(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    Raw32(bits);
  }
};

}  // namespace

bool ParseStageBytes(const uint8_t* data, size_t size, StageFile* out, std::string* problem) {
  if (size < kStageHeaderBytes) {
    *problem = "it is too short for the 24-byte header (" + std::to_string(size) + " bytes)";
    return false;
  }
  ByteReader in{data};
  StageFile s;
  s.enemyCount = in.Byte();
  s.reflectWalls = in.Byte();
  s.sideLineColor = in.Long();
  s.bandLineColor = in.Long();
  s.bossTriggerY = in.Single();
  s.bossY = in.Single();
  s.bossX = in.Single();
  s.bossHpMax = in.Integer();
  if (s.enemyCount == 0) {
    *problem = "its enemy count is 0 (a stage needs at least its boss)";
    return false;
  }
  // At most 24 + 10 * 255 = 2574, so the sum cannot overflow; 3 enemies need 54 bytes.
  size_t needed = kStageHeaderBytes + kStageRecordBytes * s.enemyCount;
  if (size < needed) {
    *problem = "it is shorter than its header announces: " + std::to_string(s.enemyCount) + " enemies need " +
               std::to_string(needed) + " bytes, the file has " + std::to_string(size);
    return false;
  }
  s.records.resize(s.enemyCount);
  for (StageRecord& r : s.records) {
    r.y = in.Single();
    r.x = in.Single();
    r.strength = in.Byte();
    r.pattern = in.Byte();
  }
  // Play converts positions to whole pixels; a position that is not a number has no pixel.
  auto finite = [](float v) { return std::isfinite(v); };
  if (!finite(s.bossTriggerY) || !finite(s.bossY) || !finite(s.bossX)) {
    *problem = "its header holds a boss position or trigger line that is not a finite number";
    return false;
  }
  // The index in this message counts from 0, while the messages of the stage text count records
  // from 1.
  for (size_t i = 0; i < s.records.size(); ++i) {
    if (!finite(s.records[i].x) || !finite(s.records[i].y)) {
      *problem = "enemy record " + std::to_string(i) + " holds a position that is not a finite number";
      return false;
    }
  }
  *out = std::move(s);
  return true;
}

std::vector<uint8_t> EncodeStageBytes(const StageFile& s) {
  std::vector<uint8_t> bytes;
  bytes.reserve(kStageHeaderBytes + kStageRecordBytes * s.records.size());
  ByteWriter w{bytes};
  w.Byte(s.enemyCount);
  w.Byte(s.reflectWalls);
  w.Long(s.sideLineColor);
  w.Long(s.bandLineColor);
  w.Single(s.bossTriggerY);
  w.Single(s.bossY);
  w.Single(s.bossX);
  w.Integer(s.bossHpMax);
  for (const StageRecord& r : s.records) {
    w.Single(r.y);
    w.Single(r.x);
    w.Byte(r.strength);
    w.Byte(r.pattern);
  }
  return bytes;
}
