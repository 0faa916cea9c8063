// The status texts, each with a bright white shadow one pixel to its right so that it reads
// on any background. The score is hidden while the screen is wiped fully white.
#include <algorithm>
#include <string>

#include "render/frame_layers.h"
#include "shell/text.h"
#include "shell/texts.h"

namespace render {

namespace {

void ShadowedText(GameState& g, const std::string& text, int16_t x, int16_t y, uint8_t colour) {
  DrawText(g, text, static_cast<int16_t>(x + 1), y, 10, 15);
  DrawText(g, text, x, y, 10, colour);
}

}  // namespace

void DrawStatusTexts(GameState& g) {
  ShadowedText(g, std::to_string(g.fpsClock[3]), 0, 0, 0);
  ShadowedText(g, Text(TextId::StatusLives, g.lives), 240, 360, 1);
  ShadowedText(g, Text(TextId::StatusFan, std::max(g.fanStock - 1, 0)), 226, 375, g.fanStock < 2 ? 12 : 1);
  if (g.wipeStep != 400) ShadowedText(g, std::to_string(g.score), 240, 2, 1);
}

}  // namespace render
