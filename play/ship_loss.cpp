// The ship's destruction and its replacement.
#include "play/stage_rules.h"
#include "shell/geometry.h"
#include "shell/numeric.h"

void ShipLossAndReplacement(GameState& g) {
  const int fs = g.frameStep;
  if (g.deathTimer == 0 && g.shield == 0 && g.invulnerable == 0) {
    // The shield has just run out.
    g.deathTimer = 1;
    g.energy = 0;
    g.lives = static_cast<uint8_t>(g.lives > 0 ? g.lives - 1 : 0);
    if (g.lives == 0 && g.wipeStep == 0) g.wipeStep = 1;  // the white-out that ends the game
  } else if (g.deathTimer == 1 && g.invulnerable == 1) {
    // A countdown of the replacement has ended: the ship is ready once the shield is full.
    g.deathTimer = 10;
    if (g.shield == g.shieldMax) {
      g.invulnerable = 0;
      g.deathTimer = 0;
      g.sparkPos[0] = g.playerPos;
      g.sparkTimer[0] = 1;
      g.sparkNext = 1;
    }
  } else if (g.shield == 0 && g.invulnerable == 0) {
    // Exploding: with ships left, a replacement follows.
    g.deathTimer = static_cast<uint8_t>(g.deathTimer + fs > 21 ? 21 : g.deathTimer + fs);
    if (g.deathTimer == 21 && g.lives != 0) g.invulnerable = 1;
  } else if (g.invulnerable == 1) {
    // The replacement comes in, refilling energy and shield in 50 steps.
    g.energy = num::StoreInteger(MinSingle(g.energy + g.energyMax / (50.0f / fs), g.energyMax));
    g.shield = num::StoreInteger(MinSingle(g.shield + g.shieldMax / (50.0f / fs), g.shieldMax));
    g.deathTimer = static_cast<uint8_t>(g.deathTimer > fs + 1 ? g.deathTimer - fs : 1);
  }
}
