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

// Waits while the keys are held. A key held on and on leaves a still picture (a white one
// after a wipe): after a second the overlay asks to let go.
void WaitWhileHeld(bool (*held)()) {
  const uint32_t since = plat::ClockMs();
  while (held()) {
    if (plat::ClockMs() - since >= 1000) plat::ShowOverlayNote(plat::OverlayNote::ReleaseKeys, true);
    plat::KeyWaitPoll();
  }
  plat::ShowOverlayNote(plat::OverlayNote::ReleaseKeys, false);
}
}  // namespace

void WaitWhileSpaceHeld() { WaitWhileHeld(ChooseKeyPressed); }

void WaitForChoiceKey() {
  while (!AnyChoiceKey()) plat::KeyWaitPoll();
}

void WaitUntilChoiceKeysReleased() { WaitWhileHeld(AnyChoiceKey); }
