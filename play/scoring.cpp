// Points and extra ships.
#include "play/stage_rules.h"
#include "shell/numeric.h"
#include "shell/sound.h"

void AddPoints(GameState& g, int points) {
  g.score = num::ClampLong(static_cast<long long>(g.score) + points);
  // Deliberate: the stage's kill points stop at the top of their 16-bit field instead of wrapping.
  g.stageKillPoints = num::ClampInteger(static_cast<long long>(g.stageKillPoints) + points);
}

void CheckExtraShip(GameState& g) {
  if (g.score < g.nextExtendScore) return;
  // Deliberate: lives stops at 255 rather than wrapping to 0, which would end the game.
  g.lives = num::ClampByte(g.lives + 1);
  g.nextExtendScore = num::ClampLong(static_cast<long long>(g.nextExtendScore) + 2000);
  PlayLifeUpSound(g);
}
