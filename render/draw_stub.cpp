// Placeholder until the stage drawing lands.
#include "render/draw.h"

#include "shell/frame.h"

// Leaves every layer procedure empty, so a frame gets only what DrawWipe adds before FinishFrame
// measures the rate and presents.
void DrawBackground(GameState&) {}
void DrawLaser(GameState&, int32_t&) {}
void DrawEnemyBullets(GameState&, uint8_t&) {}
void DrawEnemy(GameState&, int32_t&) {}
void DrawShotAndCrash(GameState&, int32_t&) {}
void FinishFrame(GameState& g, uint8_t& skipPresent) {
  DrawWipe(g);
  MeasureFrameRate(g);
  // A nonzero skipPresent still wipes and measures, but leaves showing the picture to the caller.
  if (skipPresent == 0) PresentFrame(g);
}
