// What recording a game and playing one back change in the screens: the key reads and the
// measured frame steps are told to a recorder, or come from a replay; a demo marks the
// pictures it shows and keeps the best-score table in memory. Everything is off until the
// program's edges (app/) turn it on; the screens only ask here.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/surface.h"

struct GameState;

struct ReplayHooks {
  std::function<void(int vk, bool pressed)> keyRead;           // told the result of every key read
  std::function<void(uint8_t step)> stepMeasured;              // told every frame step measured
  std::function<uint8_t()> recordedStep;                       // a replay's step replaces the measured one
  std::function<void(plat::Surface& picture)> presentOverlay;  // drawn over each shown picture
  std::function<void(GameState&)> playDemo;                    // the title menu had no key for a while
  bool scoresInMemory = false;                                 // results enter the table but are never saved
};

ReplayHooks& TheReplayHooks();

// The pseudo key of the player leaving the window (focus lost, minimised), read like a key.
constexpr int kAwayKey = 0x100;
