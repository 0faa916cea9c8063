#include "dev/dev_overlay.h"

#include "dev/switches.h"
#include "shell/text.h"

void DrawDevTags(GameState& g) {
  int16_t y = 332;  // above the gauges, clear of the guard's and boss's gauge at the top
  // Like the status texts: white one pixel to the right, then the tag's own colour (light red).
  auto tag = [&](const char* text) {
    DrawText(g, text, 1, y, 10, 15);
    DrawText(g, text, 0, y, 10, 12);
    y = static_cast<int16_t>(y + 13);
  };
  if (Dev().invulnerable) tag("INVULNERABLE");
  if (Dev().autopilot) tag("AUTOPILOT");
  if (Dev().autopilot && Dev().lapses) tag("LAPSES");
}
