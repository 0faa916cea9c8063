// The game's key reads. Normally they poll the keyboard; with the autopilot on, the bot
// decides which keys are held.
#pragma once

#include <functional>

struct GameState;

// Whether the key (a virtual-key code of platform.h) counts as pressed now.
bool KeyPressed(int vk);

// The bot installs itself here; an empty function returns the keys to the keyboard.
void SetKeySource(std::function<bool(int vk)> source);
