// The stage screen: start the stage, run its frames until it is won or lost, show the
// tally or the game-over screen, and name the screen that follows.
#include "play/autopilot.h"
#include "play/stage_rules.h"
#include "shell/dev_switches.h"
#include "shell/screens.h"

Screen PlayStage(GameState& g) {
  if (Dev().autopilot) InstallAutopilot(g);
  StartStage(g);
  StageLocals locals;
  SetBotScreen(BotScreen::Stage);
  while (!RunStageFrame(g, locals)) {
  }
  SetBotScreen(BotScreen::Waiting);
  if (g.lives != 0) {
    StageClearTally(g);
  } else {
    GameOverScreen(g);
  }
  PressSpaceKey(g);
  return HandOver(g);
}
