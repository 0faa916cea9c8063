// Scripted keys of a headless run: lines of "FRAME KEY...". The keys of a line are held from
// just after frame FRAME - 1 is presented until the next line takes over; '#' starts a comment.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "platform/core/key_latch.h"

namespace plat {

struct KeyScriptLine {
  long long frame = 0;
  std::vector<int> keys;  // virtual-key codes
};

// Reads a script; a bad line gives false and a message naming the source, line and cause.
bool ParseKeyScript(std::istream& in, const std::string& name, std::vector<KeyScriptLine>* lines, std::string* error);
bool LoadKeyScript(const std::string& path, std::vector<KeyScriptLine>* lines, std::string* error);

// Plays a script into a key latch.
class KeyScriptPlayer {
 public:
  KeyScriptPlayer() = default;
  explicit KeyScriptPlayer(std::vector<KeyScriptLine> lines) : lines_(std::move(lines)) {}
  // Takes every line that holds from before frame `nextFrame` into effect, in order.
  void Advance(long long nextFrame, KeyLatch& latch);

 private:
  std::vector<KeyScriptLine> lines_;
  size_t next_ = 0;
  std::vector<int> held_;
};

}  // namespace plat
