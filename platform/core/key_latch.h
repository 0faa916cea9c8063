// The key latch: a key counts as pressed when it is down now or went down since the previous
// poll of that key, so that a tap between two polls is never lost.
#pragma once

#include <array>
#include <cstdint>

namespace plat {

class KeyLatch {
 public:
  void Press(int vk);
  void Release(int vk);
  void ReleaseAll();  // the window lost the keyboard: no key stays held
  bool Poll(int vk);  // down now, or went down since the previous poll; clears the memory

 private:
  std::array<bool, 256> down_{};
  std::array<bool, 256> wentDown_{};
};

}  // namespace plat
