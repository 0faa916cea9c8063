// Text on the back buffer in the game's 16-colour palette.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/surface.h"
#include "shell/game_state.h"

extern const std::array<plat::Color, 16> kPalette;

// Writes text (UTF-8) on PicBack with its top-left corner at (x, y), size in points, bold.
void DrawText(GameState& g, const std::string& text, int16_t x, int16_t y, uint8_t size, uint8_t colour);

// Told of every text as it is drawn (the layout tests measure them); empty: nobody listens.
using TextObserver = std::function<void(const std::string& text, int16_t x, int16_t y, uint8_t size, uint8_t colour)>;
void SetTextObserver(TextObserver observer);
