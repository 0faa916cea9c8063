// The best-score ranking and the score table page.
#pragma once

#include "shell/game_state.h"

// Enters the finished game's score in the table; returns the index of the new entry
// (rank - 1), or -1 when the score beats no entry. The caller shows the rank and saves.
int RankScore(GameState& g);
// Announces the new entry's rank (index `place`): a bright text over its light grey shadow
// 3 pixels lower, from x.
void DrawRanking(GameState& g, int place, int16_t x);
// Draws the score table page over the title picture.
void DrawScoreTable(GameState& g);
