// The stage screen: start the stage, run its frames until it is won or lost, show the
// tally or the game-over screen, and name the screen that follows.
#include "play/play_stage.h"

#include "play/stage_rules.h"
#include "shell/input.h"

Screen PlayStage(GameState& g) {
  StartStage(g);
  StageLocals locals;
  AnnounceScreen(ScreenKind::Stage);
  while (!RunStageFrame(g, locals)) {}
  AnnounceScreen(ScreenKind::Waiting);
  if (g.lives != 0) {
    StageClearTally(g);
  } else {
    GameOverScreen(g);
  }
  PressSpaceKey(g);
  return HandOver(g);
}
