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
// Opens a laser of enemy e in slot laserNext from origin, with its own duration and half-width
// (the bosses' beams), and returns the slot; laserNext advances around the ring of 12.
int OpenLaser(GameState& g, int e, const Point& origin, int16_t duration, float width, float heading);

// Whether an explosion counter is at rest: never started (0) or over (20 and above; a frame of
// two steps can pass 20 by one).
inline bool BlastAtRest(uint8_t blast) { return blast == 0 || blast >= 20; }
