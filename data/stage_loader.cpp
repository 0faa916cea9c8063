// Placeholder until the stage loader lands.
#include "data/stage_loader.h"

#include "shell/program_end.h"

void LoadStage(GameState&) { Fatal("the stage loader is not built yet"); }

std::string StageFileName(int stageIndex, int specialAlert) {
  std::string v = (specialAlert != 0 && stageIndex < 4) ? "b" : "";
  return "stgdata/stage" + std::to_string(stageIndex + 1) + v + ".std";
}
