/*
 * Answers key reads from the installed source, or from the platform when there is none, and
 * reports each answer to the replay hook under the same code. Newcomers' codes are translated only
 * for the platform, so sources and hooks can tell them apart. Screen changes go to the platform
 * first, then to the listener.
 */
#include "shell/input.h"

#include "platform/platform.h"
#include "shell/replay_hooks.h"

namespace {
std::function<bool(int)>& Source() {
  static std::function<bool(int)> source;
  return source;
}
std::function<void(ScreenKind)>& Listener() {
  static std::function<void(ScreenKind)> listener;
  return listener;
}
}  // namespace

ReplayHooks& TheReplayHooks() {
  static ReplayHooks hooks;
  return hooks;
}

namespace {
// The key of the keyboard behind a newcomer's code.
int PhysicalKey(int vk) {
  switch (vk) {
    case kCursorUpKey: return plat::VK_UP;
    case kCursorDownKey: return plat::VK_DOWN;
    case kLeaveSelectKey: return plat::VK_ESCAPE;
    default: return vk;
  }
}
}  // namespace

bool KeyPressed(int vk) {
  const bool pressed = Source() ? Source()(vk) : plat::KeyPressed(PhysicalKey(vk));
  if (TheReplayHooks().keyRead) TheReplayHooks().keyRead(vk, pressed);
  return pressed;
}

bool ChooseKeyPressed() {
  // Both reads come before the test: a short circuit would skip Return while Space is down and
  // change the sequence of reads that sources and hooks see.
  const bool space = KeyPressed(plat::VK_SPACE);
  const bool enter = KeyPressed(plat::VK_RETURN);
  return space || enter;
}

bool PlayerAway() {
  const bool away = Source() ? Source()(kAwayKey) : plat::PlayerAway();
  if (TheReplayHooks().keyRead) TheReplayHooks().keyRead(kAwayKey, away);
  return away;
}

void SetKeySource(std::function<bool(int vk)> source) { Source() = std::move(source); }

const std::function<bool(int vk)>& CurrentKeySource() { return Source(); }

void AnnounceScreen(ScreenKind screen) {
  plat::SetStagePlaying(screen == ScreenKind::Stage);
  // Indexed by the enum's value, so the names must keep the order of ScreenKind.
  static const char* const kNames[] = {"waiting", "title-menu", "pause-menu", "stage"};
  plat::NameFrames(plat::FrameWord::Screen, kNames[static_cast<int>(screen)]);
  plat::NameFrames(plat::FrameWord::Part, nullptr);
  if (Listener()) Listener()(screen);
}

void SetScreenListener(std::function<void(ScreenKind)> listener) { Listener() = std::move(listener); }
