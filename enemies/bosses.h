// The boss behaviours, one unit each; MoveEnemy dispatches to them by pattern number.
#pragma once

#include "shell/game_state.h"

void MoveBoss100(GameState& g);
void MoveBoss101(GameState& g);
void MoveBoss102(GameState& g);
void MoveBoss103(GameState& g);
void MoveBoss105(GameState& g);
void MoveBoss106(GameState& g);
