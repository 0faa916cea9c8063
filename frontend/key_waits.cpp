#include "frontend/key_waits.h"

#include "platform/platform.h"
#include "shell/input.h"

namespace {
bool AnyChoiceKey() {
  // Poll each key on every pass so that each key's latch is read.
  bool space = ChooseKeyPressed();
  bool v = KeyPressed(plat::VK_V);
  bool x = KeyPressed(plat::VK_X);
  return space || v || x;
}
}  // namespace

void WaitWhileSpaceHeld() {
  while (ChooseKeyPressed()) plat::KeyWaitPoll();
}

void WaitForChoiceKey() {
  while (!AnyChoiceKey()) plat::KeyWaitPoll();
}

void WaitUntilChoiceKeysReleased() {
  while (AnyChoiceKey()) plat::KeyWaitPoll();
}
