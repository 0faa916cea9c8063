/*
 * Draws text by setting the back buffer's font fields and then handing the string to the platform.
 * An observer, if one is set, hears of the same text afterwards.
 */
#include "shell/text.h"

const std::array<plat::Color, 16> kPalette = {
    plat::Rgb(0, 0, 0),       plat::Rgb(0, 0, 128),   plat::Rgb(0, 128, 0),   plat::Rgb(0, 128, 128),
    plat::Rgb(128, 0, 0),     plat::Rgb(128, 0, 128), plat::Rgb(128, 128, 0), plat::Rgb(192, 192, 192),
    plat::Rgb(128, 128, 128), plat::Rgb(0, 0, 255),   plat::Rgb(0, 255, 0),   plat::Rgb(0, 255, 255),
    plat::Rgb(255, 0, 0),     plat::Rgb(255, 0, 255), plat::Rgb(255, 255, 0), plat::Rgb(255, 255, 255),
};

namespace {

// Built on first use, so it can be set at any point of start-up.
TextObserver& Observer() {
  static TextObserver observer;
  return observer;
}

}  // namespace

void SetTextObserver(TextObserver observer) { Observer() = std::move(observer); }

void DrawText(GameState& g, const std::string& text, int16_t x, int16_t y, uint8_t size, uint8_t colour) {
  // The mask keeps the index within the 16 entries: 17 draws as 1. The observer still gets the
  // number as passed.
  g.PicBack.textColor = kPalette[colour & 15];
  g.PicBack.fontSize = size;
  g.PicBack.fontBold = true;
  plat::DrawString(g.PicBack, text, x, y);
  if (Observer()) Observer()(text, x, y, size, colour);
}
