#include "shell/input.h"

#include "platform/platform.h"
#include "shell/dev_switches.h"

namespace {
std::function<bool(int)>& Source() {
  static std::function<bool(int)> source;
  return source;
}
}  // namespace

DevSwitches& Dev() {
  static DevSwitches dev;
  return dev;
}

bool KeyPressed(int vk) {
  if (Source()) return Source()(vk);
  return plat::KeyPressed(vk);
}

void SetKeySource(std::function<bool(int vk)> source) { Source() = std::move(source); }
