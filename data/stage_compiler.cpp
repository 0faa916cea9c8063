// Placeholder until the stage text compiler lands.
#include "data/stage_compiler.h"

#include "shell/program_end.h"

void CompileStageText(GameState&) { Fatal("the stage text compiler is not built yet"); }

bool CompileStageFile(const std::string&, const std::string&, std::string* error) {
  *error = "the stage text compiler is not built yet";
  return false;
}
