// Developer switches for tests and stage design. They are shown in the status area while
// active so that nobody mistakes such a run for a normal game.
#pragma once

#include <cstdint>
#include <string>

struct GameState;

struct DevSwitches {
  bool invulnerable = false;  // the ship takes no damage
  bool autopilot = false;     // a simple bot holds the keys
  int startStage = -1;        // start in this stage index instead of the title
  bool startAlert = false;    // with the special alert
  bool lapses = false;        // the autopilot now and then keeps its arrows a moment, as a person does
  uint32_t lapseSeed = 0;     // the lapses' own seed (the game's --seed)
  std::string stageLog;       // how the autopilot's first stage went, written here; the program ends with it
};

DevSwitches& Dev();

// Puts the switches in force: the hooks the game asks, the tags over the frame, the autopilot.
void InstallDevTools(GameState& g);
