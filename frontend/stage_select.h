// The stage-select picture: the ring of five stages and the centre stage.
#pragma once

#include <cstdint>

#include "shell/game_state.h"

// Ring position of each stage; the table is its own inverse, so it also gives the stage at a position.
constexpr uint8_t kNodeOfStage[6] = {1, 0, 2, 4, 3, 5};

// pulseTime 0: no rings; 1..39: clear-mark rings; 41..79: open-stage rings. hideNumbers 1
// hides the numbers of the ring stages.
void DrawStageSelect(GameState& g, uint8_t pulseTime, uint8_t hideNumbers);
