// Enemy behaviour: one entry point that picks the behaviour by pattern number, and the two
// spawn steps every behaviour fires with.
#pragma once

#include <cstdint>

#include "shell/game_state.h"

// Moves the enemy loopIndex by its pattern (the enemy's enemyPattern entry).
void MoveEnemy(GameState& g, uint8_t& pattern);

// Launches one bullet of enemy e from origin + (0, 5); the next slot advances modulo `ring`
// (25 for ordinary enemies, 50 or the volley's own modulus for bosses).
void SpawnBullet(GameState& g, int e, const Point& origin, float speed, double heading, uint8_t kind, int ring);
// Opens a laser of enemy e: duration 100, half-width 5, from enemyPos(e).
void SpawnLaser(GameState& g, int e, float heading);
