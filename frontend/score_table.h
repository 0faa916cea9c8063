// The best-score ranking and the score table page.
#pragma once

#include "shell/game_state.h"

// Enters the finished game's score in the table; returns the index of the new entry
// (rank - 1), or -1 when the score beats no entry. The caller shows the rank and saves.
int RankScore(GameState& g);
// Draws the score table page over the title picture.
void DrawScoreTable(GameState& g);
