// The layers FinishFrame puts over a stage frame, in the order it draws them.
#pragma once

#include "shell/game_state.h"

namespace render {

// The boss core (or its explosion) and the ship (or its explosion).
void DrawBossCore(GameState& g);
void DrawShip(GameState& g);
// Hit sparks with their rings and the fan wave's rings and arcs, with a 3-pixel pen.
void DrawSparksAndFanWave(GameState& g);
// The boss or gate-guard gauge at the top and the gauge over the enemy hit last.
void DrawBossGauge(GameState& g);
void DrawLastHitGauge(GameState& g);
// The white frames of the fan charge, energy and shield gauges (copy mode) and, after the
// spread guide, their tinted contents and black outer frames (mask mode).
void DrawPlayerGaugeFrames(GameState& g);
void DrawPlayerGaugeContents(GameState& g);
// The V of guide lines beside the ship for a few frames after the spread changed.
void DrawSpreadGuide(GameState& g);
// Frame rate, ships left, fan waves in stock and the score.
void DrawStatusTexts(GameState& g);

}  // namespace render
