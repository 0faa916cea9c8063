// The title menu (mode 0) and the pause menu of stage play (mode 1).
#pragma once

#include <cstdint>

#include "shell/game_state.h"

// Returns when the player starts a game (mode 0) or leaves the pause (mode 1). The title
// menu plays the demo (when one is installed) after kDemoAfterIdleMs without a key, and
// comes back to the same page once it ends.
void TitleMenu(GameState& g, uint8_t mode);
constexpr uint32_t kDemoAfterIdleMs = 30000;

// The menu's position: page (0 main, 1 settings, 2 score table), cursor and key delay.
struct MenuState {
  uint8_t page = 0;
  uint8_t cursor = 0;
  uint8_t keyDelay = 0;
};

// One frame's keys: the delay runs down, Left and Right move the cursor, Space takes a choice.
void MenuKeys(GameState& g, MenuState& m, uint8_t pauseMode, bool left, bool right, bool space);
// Whether Space on the current item leaves the menu.
bool IsLeavingChoice(const MenuState& m, uint8_t pauseMode);
// The page's highlight, items, values and arrows (or the score table) over the backdrop.
void DrawMenuPage(GameState& g, const MenuState& m, uint8_t pauseMode);
