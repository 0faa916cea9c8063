// The drawing procedures of a stage frame, called by the stage loop in layer order.
#pragma once

#include <cstdint>

#include "shell/game_state.h"

// Background tiles, side rails, rungs, gate doors and the hatch overlay.
void DrawBackground(GameState& g);
// One laser beam, slot k (0..11).
void DrawLaser(GameState& g, int32_t& k);
// Every bullet of enemy e.
void DrawEnemyBullets(GameState& g, uint8_t& e);
// One enemy sprite, or its explosion.
void DrawEnemy(GameState& g, int32_t& e);
// Player shot slot i and closing-explosion slot i (0..99).
void DrawShotAndCrash(GameState& g, int32_t& i);
// Boss core, ship, sparks, fan wave, gauges, wipe and status texts; presents unless skipPresent.
void FinishFrame(GameState& g, uint8_t& skipPresent);

// Every layer of a stage frame as it stands, in the stage loop's order, without moving
// anything and without presenting: a still of the stage for tests and benchmarks.
void DrawStillFrame(GameState& g);
