// The ordinary enemy behaviours, one family per unit. MoveEnemy picks the family by the
// pattern number p and hands it the enemy index e; the members of a family differ only by
// constants derived from p.
#pragma once

#include "shell/game_state.h"
#include "shell/geometry.h"

// Ordinary enemies cycle their bullets through slots 0 to 24.
constexpr int kOrdinaryBulletRing = 25;

void MoveFalling(GameState& g, int e, int p);       // 0 to 2: fall, never fire
void MoveAimedShot(GameState& g, int e, int p);     // 3 to 6: one aimed bullet
void MoveSettleAndFan(GameState& g, int e, int p);  // 7 to 10: settle at y 75, fan of 4 or 3
void MoveLaserEnemy(GameState& g, int e, int p);    // 11 to 14: one or two lasers
void MoveRing(GameState& g, int e, int p);          // 15 to 18: ring of eight
void MoveStream(GameState& g, int e, int p);        // 19 to 22: five bullets in a line
void MoveHeavyBurst(GameState& g, int e, int p);    // 23 to 25: bursts of five heavy bullets
void MoveSideTurret(GameState& g, int e, int p);    // 26 to 29: sideways lasers, linked pairs

// Keeps the enemy fixed on the scrolling background.
inline void DriftWithScroll(GameState& g, int e) { g.enemyPos[e].y += g.frameStep * g.scrollSpeed; }

// Heading from the enemy to the ship.
inline float AimAtPlayer(const GameState& g, int e) { return AngleTo(g.enemyPos[e], g.playerPos); }
