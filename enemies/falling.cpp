// Patterns 0 to 2: enemies that fall down the screen and never fire.
#include "enemies/patterns.h"

void MoveFalling(GameState& g, int e, int p) {
  // p is added per call without the frame step: 0 falls at half a pixel per frame step
  // relative to the background, 2 fastest.
  g.enemyPos[e].y += p + 0.5 * g.frameStep + g.frameStep * g.scrollSpeed;
}
