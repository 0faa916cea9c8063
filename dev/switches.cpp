/*
 * Keeps one shared set of switches and copies it into the game's hooks, so set them before calling
 * InstallDevTools.
 */
#include "dev/switches.h"

#include "dev/autopilot.h"
#include "dev/dev_overlay.h"
#include "shell/dev_hooks.h"

DevSwitches& Dev() {
  static DevSwitches dev;
  return dev;
}

void InstallDevTools(GameState& g) {
  TheDevHooks().shipInvulnerable = Dev().invulnerable;
  if (Dev().invulnerable || Dev().autopilot) TheDevHooks().stageOverlay = DrawDevTags;
  if (Dev().autopilot) InstallAutopilot(g);
}
