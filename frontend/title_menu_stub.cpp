// Placeholder until the menus land: the pause returns at once.
#include "frontend/title_menu.h"

void TitleMenu(GameState&, uint8_t) {}
