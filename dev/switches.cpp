/*
 * Holds the developer switches in one static object and hands them to the game's hooks; set them
 * before InstallDevTools, which reads them once.
 */
#include "dev/switches.h"

#include "dev/autopilot.h"
#include "dev/dev_overlay.h"
#include "dev/stage_log.h"
#include "shell/dev_hooks.h"

DevSwitches& Dev() {
  static DevSwitches dev;
  return dev;
}

void InstallDevTools(GameState& g) {
  TheDevHooks().shipInvulnerable = Dev().invulnerable;
  if (Dev().invulnerable || Dev().autopilot) {
    TheDevHooks().stageOverlay = [](GameState& state) {
      StageLogFrame(state);
      DrawDevTags(state);
    };
  }
  if (Dev().autopilot) InstallAutopilot(g);
}
