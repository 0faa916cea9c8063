#include "data/stage_compiler.h"

#include "data/stage_loader.h"
#include "data/stage_text.h"
#include "platform/files/atomic_file.h"
#include "platform/files/whole_file.h"
#include "platform/platform.h"
#include "shell/program_end.h"

namespace {

// Reads and converts one stage text; nothing is written unless all of it is sound.
bool CompileInto(const std::string& in, const std::string& out, StageFile* stage, std::string* error) {
  std::string text, cause;
  if (!plat::ReadWholeFile(in, &text, &cause)) {
    *error = "cannot read the stage text '" + in + "': " + cause + "; nothing was written";
    return false;
  }
  std::string problem;
  if (!ParseStageText(text, stage, &problem)) {
    *error = "stage text '" + in + "': " + problem + "; nothing was written";
    return false;
  }
  const std::vector<uint8_t> bytes = EncodeStageBytes(*stage);
  // Deliberate: the file is replaced whole, so a shorter stage leaves none of the old bytes
  // beyond its end (no reader ever used them) and an interrupted write leaves the old file.
  if (!plat::ReplaceFile(out, std::string(bytes.begin(), bytes.end()), error)) {
    *error += "; the stage file was left as it was";
    return false;
  }
  return true;
}

}  // namespace

void CompileStageText(GameState& g) {
  const std::string base = plat::DataDir() + "/stgdata/";
  const std::string n = std::to_string(g.stageIndex + 1);
  const std::string v = StageVariantSuffix(g.stageIndex, g.specialAlert);
  StageFile stage;
  std::string error;
  if (!CompileInto(base + "txtstage" + n + v + ".txt", base + "stage" + n + v + ".std", &stage, &error)) {
    Fatal(error);
  }
  // The read values stay in the game state, the tables sized to N; enemyHp and bossHp are
  // left for the loader.
  StoreStageHeader(g, stage);
  SizeEnemyTables(g, g.enemyCount);
  StoreStageRecords(g, stage, false);
}

bool CompileStageFile(const std::string& in, const std::string& out, std::string* error) {
  StageFile stage;
  return CompileInto(in, out, &stage, error);
}
