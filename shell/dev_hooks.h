// What the developer tools (dev/) may change in the game. The game's own code asks here and
// never includes dev/; everything is off until a tool turns it on.
#pragma once

#include <functional>

struct GameState;

struct DevHooks {
  bool shipInvulnerable = false;                 // the ship takes no damage
  std::function<void(GameState&)> stageOverlay;  // drawn last over every stage frame
};

DevHooks& TheDevHooks();
