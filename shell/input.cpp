/*
 * Answers key reads from the installed source or, without one, from the platform, and tells the
 * replay hook each result.
 */
#include "shell/input.h"

#include "platform/platform.h"
#include "shell/replay_hooks.h"

namespace {
// Built on first use, so a source can be installed at any point of start-up.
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

bool KeyPressed(int vk) {
  // An installed source replaces the keyboard entirely; the two are never combined.
  const bool pressed = Source() ? Source()(vk) : plat::KeyPressed(vk);
  if (TheReplayHooks().keyRead) TheReplayHooks().keyRead(vk, pressed);
  return pressed;
}

bool PlayerAway() {
  // Being away travels through the source and the hook as kAwayKey, in sequence with the ordinary
  // keys.
  const bool away = Source() ? Source()(kAwayKey) : plat::PlayerAway();
  if (TheReplayHooks().keyRead) TheReplayHooks().keyRead(kAwayKey, away);
  return away;
}

void SetKeySource(std::function<bool(int vk)> source) { Source() = std::move(source); }

const std::function<bool(int vk)>& CurrentKeySource() { return Source(); }

void AnnounceScreen(ScreenKind screen) {
  if (Listener()) Listener()(screen);
}

void SetScreenListener(std::function<void(ScreenKind)> listener) { Listener() = std::move(listener); }
