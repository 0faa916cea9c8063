// Rules several bosses share: the sway between x 100 and 200, the aim at the ship, and the
// destruction of an escort record at a phase change.
#pragma once

#include "shell/game_state.h"
#include "shell/geometry.h"
#include "shell/numeric.h"

// Heading from the boss to the ship, in degrees.
inline float BossAim(const GameState& g) { return AngleTo(g.bossPos, g.playerPos); }

// One step of the sway in the direction of bossDirX (0 left, 1 none, 2 right): one pixel per
// frame step.
inline void SwayStep(GameState& g) { g.bossPos.x += static_cast<float>(g.bossDirX - 1) * g.frameStep; }
// At either edge of the sway (x 100 and 200) the boss stops on the edge and turns round.
inline void TurnAtSwayEdges(GameState& g) {
  if (g.bossPos.x <= 100) {
    g.bossDirX = 2;
    g.bossPos.x = 100;
  }
  if (g.bossPos.x >= 200) {
    g.bossDirX = 0;
    g.bossPos.x = 200;
  }
}

// Destroys escort record r: a record that still had hit points scores them and starts its
// explosion; one already gone gets `blastIfGone` (20, the explosion at rest, unless a boss
// says otherwise).
inline void DestroyEscort(GameState& g, int r, uint8_t blastIfGone = 20) {
  const bool alive = g.enemyHp[r] != 0;
  if (alive) g.score = num::ClampLong(static_cast<long long>(g.score) + g.enemyHpMax[r]);
  g.enemyBlast[r] = alive ? 1 : blastIfGone;
  g.enemyHp[r] = 0;
}
