// Stage loading: the stage's music, pictures, loop points and stage file.
#pragma once

#include <string>

#include "data/stage_file.h"
#include "shell/game_state.h"

// Loads the stage of stageIndex (with the special-alert variant where one exists).
// A missing or damaged stage file ends the program with FatalError naming the file.
void LoadStage(GameState& g);
// The stage file name for a stage index and alert flag, e.g. "stgdata/stage3b.std".
std::string StageFileName(int stageIndex, int specialAlert);
// "b" for the special-alert variant, which only the first four stages have; else "".
std::string StageVariantSuffix(int stageIndex, int specialAlert);
// The header fields of a stage file into the game state.
void StoreStageHeader(GameState& g, const StageFile& stage);
// The records into the per-enemy tables, which must already hold N rows; with
// copyStrengthToHp each enemyHp starts at its enemyHpMax. Leaves loopIndex at N.
void StoreStageRecords(GameState& g, const StageFile& stage, bool copyStrengthToHp);
