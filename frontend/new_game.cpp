#include "frontend/new_game.h"

void ResetForNewGame(GameState& g) {
  g.frameStep = 2;
  g.specialAlert = 0;
  g.stageIndex = 0;
  g.stagesCleared = 0;
  g.stageState.fill(0);
  g.lives = 5;
  g.fanStock = 2;
  g.nextExtendScore = 2000;
  g.score = 0;
  g.shotNext = 0;
  g.laserNext = 0;
  g.endingKind = 0;
}
