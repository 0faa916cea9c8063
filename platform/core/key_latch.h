// The key latch: a key counts as pressed when it is down now, or is a tap no read saw while
// it was down. A tap (a press and its release that no read came between, as when one event
// poll takes in both) is seen by every read until the next event poll, as a key held for
// that frame would be: a screen that reads a key twice in a frame (the pause menu's choice,
// then its leaving) sees it both times, and a tap between two polls is never lost.
#pragma once

#include <array>
#include <cstdint>

namespace plat {

class KeyLatch {
 public:
  void Press(int vk);
  void Release(int vk);
  void ReleaseAll();  // the window lost the keyboard: no key stays held
  bool Poll(int vk);  // down now, or a tap not yet outlived by an event poll
  // Called before each event poll: the taps already read are forgotten, the others kept.
  void BeginEventPoll();
  bool AnyDown() const;  // some key is held
  void ForgetTaps();     // every tap not yet read is dropped: only held keys count

 private:
  std::array<bool, 256> down_{};
  std::array<bool, 256> wentDown_{};
  std::array<bool, 256> read_{};  // read since it went down
};

}  // namespace plat
