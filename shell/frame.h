// Frame pacing, the frame-rate modes and the white wipe.
#pragma once

#include <cstdint>

#include "shell/game_state.h"

// Holds the loop to the period (ms) since the end of the previous wait, then lets the
// platform handle its messages once. Lowers the caller's period by the six-frame adjustment.
void WaitFrame(GameState& g, int16_t& period);
// Chooses frameStep for the next frame and counts the frames shown per second.
void MeasureFrameRate(GameState& g);
// One frame of the white wipe, three lines a frame step: opening moves wipeStep down to 0
// (the picture shows), closing up to 400 (all white).
void WipeOpenStep(GameState& g);
void WipeCloseStep(GameState& g);
// Draws the white line wipe for wipeStep on PicBack.
void DrawWipe(GameState& g);
// Copies the 300 x 400 back buffer to the window.
void PresentFrame(GameState& g);

// The usual periods: (frameStep - 1) * 16 + 18 for play and menus, + 17 for the title,
// the introductions and the ending.
inline int16_t PlayPeriod(const GameState& g) { return static_cast<int16_t>((g.frameStep - 1) * 16 + 18); }
inline int16_t ShowPeriod(const GameState& g) { return static_cast<int16_t>((g.frameStep - 1) * 16 + 17); }
// Waits one show period (the introductions, the stage select and the ending).
inline void WaitShow(GameState& g) {
  int16_t period = ShowPeriod(g);
  WaitFrame(g, period);
}
