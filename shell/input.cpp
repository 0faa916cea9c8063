#include "shell/input.h"

#include "platform/platform.h"
#include "shell/dev_hooks.h"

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

DevHooks& TheDevHooks() {
  static DevHooks hooks;
  return hooks;
}

bool KeyPressed(int vk) {
  if (Source()) return Source()(vk);
  return plat::KeyPressed(vk);
}

bool PlayerAway() { return !Source() && plat::PlayerAway(); }

void SetKeySource(std::function<bool(int vk)> source) { Source() = std::move(source); }

void AnnounceScreen(ScreenKind screen) {
  if (Listener()) Listener()(screen);
}

void SetScreenListener(std::function<void(ScreenKind)> listener) { Listener() = std::move(listener); }
