/*
 * Hashes the text of StateToJson line by line, skipping fields named in kLeftOut, so the order and
 * spelling of the remaining fields count as well as their values.
 */
#include "app/state_hash.h"

#include <sstream>
#include <string>

#include "app/state_dump.h"

namespace {

const char* const kLeftOut[] = {"lifeUpSound", "lastFrameTick", "fpsClock",    "fpsFrames",
                                "highScores",  "musicPosText",  "musicSeekTo", "bgmLoop"};

bool LeftOut(const std::string& line) {
  for (const char* name : kLeftOut) {
    // Built by appending: "literal" + temporary string draws GCC 12's -Wrestrict false alarm.
    const std::string key = std::string("\"").append(name).append("\":");
    // The quotes and colon make this match a whole key, not part of a longer name.
    if (line.find(key) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

uint64_t PlayStateHash(const GameState& g) {
  std::istringstream in(StateToJson(g));
  uint64_t h = 14695981039346656037ull;  // 64-bit FNV-1a
  for (std::string line; std::getline(in, line);) {
    if (LeftOut(line)) continue;
    for (unsigned char c : line) {
      h ^= c;
      h *= 1099511628211ull;
    }
    // getline strips the newline; hashing it keeps line boundaries in the result.
    h ^= '\n';
    h *= 1099511628211ull;
  }
  return h;
}
