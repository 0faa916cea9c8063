// Fuzz target: the stage text reader. Any text either converts or is refused with a
// problem; what converts gives a stage file that the loader reads back unchanged, and the
// same numbers written out as text convert to the same file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/stage_file.h"
#include "data/stage_text.h"

namespace {

std::string Number(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

std::string AsText(const StageFile& s) {
  std::string t = std::to_string(s.enemyCount) + "\n" + std::to_string(s.reflectWalls) + "," +
                  std::to_string(s.sideLineColor) + "," + std::to_string(s.bandLineColor) + "\n" +
                  Number(s.bossTriggerY) + "\n" + Number(s.bossY) + "," + Number(s.bossX) + "," +
                  std::to_string(s.bossHpMax) + "\n";
  for (const StageRecord& r : s.records) {
    t += Number(r.y) + "," + Number(r.x) + "," + std::to_string(r.strength) + "," + std::to_string(r.pattern) + "\n";
  }
  return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  StageFile stage;
  std::string problem;
  if (!ParseStageText(text, &stage, &problem)) {
    if (problem.empty()) std::abort();
    return 0;
  }
  const std::vector<uint8_t> bytes = EncodeStageBytes(stage);
  if (bytes.size() != kStageHeaderBytes + kStageRecordBytes * stage.enemyCount) std::abort();
  StageFile back;
  if (!ParseStageBytes(bytes.data(), bytes.size(), &back, &problem)) std::abort();
  if (EncodeStageBytes(back) != bytes) std::abort();
  StageFile again;
  if (!ParseStageText(AsText(stage), &again, &problem)) std::abort();
  if (EncodeStageBytes(again) != bytes) std::abort();
  return 0;
}
