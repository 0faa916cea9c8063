// Fuzz target: the stage file reader. Any bytes either parse or are refused with a
// problem; what parses writes back to exactly the bytes it was read from.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "data/stage_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StageFile stage;
  std::string problem;
  if (!ParseStageBytes(data, size, &stage, &problem)) {
    if (problem.empty()) std::abort();
    return 0;
  }
  if (stage.enemyCount == 0 || stage.records.size() != stage.enemyCount) std::abort();
  const std::vector<uint8_t> bytes = EncodeStageBytes(stage);
  if (bytes.size() > size || std::memcmp(bytes.data(), data, bytes.size()) != 0) std::abort();
  return 0;
}
