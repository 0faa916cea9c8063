#include "platform/core/key_latch.h"

namespace plat {

namespace {
bool Valid(int vk) { return vk >= 0 && vk < 256; }
}  // namespace

void KeyLatch::Press(int vk) {
  if (!Valid(vk)) return;
  down_[vk] = true;
  wentDown_[vk] = true;
}

void KeyLatch::Release(int vk) {
  if (Valid(vk)) down_[vk] = false;
}

void KeyLatch::ReleaseAll() { down_.fill(false); }

bool KeyLatch::Poll(int vk) {
  if (!Valid(vk)) return false;
  const bool pressed = down_[vk] || wentDown_[vk];
  wentDown_[vk] = false;
  return pressed;
}

}  // namespace plat
