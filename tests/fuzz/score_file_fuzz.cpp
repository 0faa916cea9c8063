// Fuzz target: the best-score reader. Any file either reads or is refused with a problem;
// every field decodes without fault. The input also serves as a table and a stream of
// random draws: whatever table is written reads back as the same table.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "data/score_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  score::Table table{};
  std::string problem;
  if (!score::ParseFile(text, &table, &problem) && problem.empty()) std::abort();
  for (int field = -1; field <= 3; ++field) (void)score::FieldValue(text, field);

  // Round trip: ten entries from the first 40 bytes, random draws from the rest.
  score::Table entries{};
  for (size_t i = 0; i < entries.size() && 4 * i + 4 <= size; ++i) {
    int32_t v;
    std::memcpy(&v, data + 4 * i, 4);
    entries[i] = v % 7 == 0 ? 0 : v;
  }
  size_t next = std::min<size_t>(size, 40);
  auto rnd = [&]() -> float {
    if (next >= size) return 0.5f;
    return static_cast<float>(data[next++]) / 256.0f;
  };
  const std::string file = score::FormatFile(entries, rnd);
  score::Table back{};
  if (!score::ParseFile(file, &back, &problem)) std::abort();
  for (size_t i = 0; i < entries.size(); ++i) {
    const int32_t expected = entries[i] == 0 ? score::kEmptyLineEntry
                                             : std::clamp<int32_t>(entries[i], 100000, 1099999);
    if (back[i] != expected) std::abort();
  }
  return 0;
}
