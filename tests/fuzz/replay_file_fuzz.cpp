// Fuzz target: the replay reader. Any text either reads or is refused with a message naming
// the file, never a fault; a replay that reads is written out again, and what is written
// reads back as the same replay, written the same way.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Replay replay;
  std::string error;
  if (!ParseReplay(text, "fuzz.rpl", &replay, &error)) {
    if (error.rfind("'fuzz.rpl' ", 0) != 0) std::abort();
    return 0;
  }
  if (replay.frames > kLongestReplay || replay.lines.empty()) std::abort();
  const std::string written = FormatReplay(replay);
  Replay back;
  if (!ParseReplay(written, "again.rpl", &back, &error)) std::abort();
  if (FormatReplay(back) != written) std::abort();
  if (back.lines.size() != replay.lines.size() || back.frames != replay.frames || back.seed != replay.seed ||
      back.stateHash != replay.stateHash || back.start.highScores != replay.start.highScores ||
      back.finished != replay.finished) {
    std::abort();
  }
  for (size_t i = 0; i < back.lines.size(); ++i) {
    const ReplayLine &a = replay.lines[i], &b = back.lines[i];
    if (a.frame != b.frame || a.keys != b.keys || a.StepAt(a.frame) != b.StepAt(b.frame) ||
        a.StepAt(a.frame + 1) != b.StepAt(b.frame + 1) || a.mixed.size() != b.mixed.size()) {
      std::abort();
    }
  }
  return 0;
}
