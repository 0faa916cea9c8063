// Placeholder until the stage loop lands.
#include "data/stage_loader.h"
#include "shell/screens.h"

Screen PlayStage(GameState& g) {
  LoadStage(g);
  return Screen::Title;
}
