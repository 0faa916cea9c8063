// Placeholder until the score table lands.
#include "frontend/score_table.h"

int RankScore(GameState&) { return -1; }
void DrawScoreTable(GameState&) {}
