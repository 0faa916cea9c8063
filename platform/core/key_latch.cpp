/*
 * Press and Release record key changes, Poll marks what was read, and BeginEventPoll drops the
 * marked taps; codes outside 0 to 255 read as not pressed.
 */
#include "platform/core/key_latch.h"

namespace plat {

namespace {
bool Valid(int vk) { return vk >= 0 && vk < 256; }
}  // namespace

void KeyLatch::Press(int vk) {
  if (!Valid(vk)) return;
  down_[vk] = true;
  wentDown_[vk] = true;
  // A fresh press counts as unread, so BeginEventPoll keeps it even if an earlier tap was read.
  read_[vk] = false;
}

void KeyLatch::Release(int vk) {
  if (!Valid(vk)) return;
  down_[vk] = false;
  if (read_[vk]) wentDown_[vk] = read_[vk] = false;  // its press was seen while it was down
}

void KeyLatch::ReleaseAll() { down_.fill(false); }

bool KeyLatch::Poll(int vk) {
  if (!Valid(vk)) return false;
  if (wentDown_[vk]) read_[vk] = true;
  return down_[vk] || wentDown_[vk];
}

void KeyLatch::BeginEventPoll() {
  for (int vk = 0; vk < 256; ++vk) {
    // A key still held loses its marks too, but down_ keeps it reading as pressed.
    if (read_[vk]) wentDown_[vk] = read_[vk] = false;
  }
}

bool KeyLatch::AnyDown() const {
  for (bool d : down_) {
    if (d) return true;
  }
  return false;
}

void KeyLatch::ForgetTaps() {
  wentDown_.fill(false);
  read_.fill(false);
}

}  // namespace plat
