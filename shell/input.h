// The game's key reads, and the screens' announcements. Normally the keys come from the
// keyboard; a key source installed here (the autopilot) decides instead.
#pragma once

#include <functional>

struct GameState;

// Whether the key (a virtual-key code of platform.h) counts as pressed now.
bool KeyPressed(int vk);

// Whether the player has left the window (focus lost, minimised, hidden). A key source
// decides this too: the autopilot needs nobody at the window, a replay repeats its pauses.
bool PlayerAway();

// A key source decides every key read; an empty function returns the keys to the keyboard.
void SetKeySource(std::function<bool(int vk)> source);
const std::function<bool(int vk)>& CurrentKeySource();

// The kind of screen that waits for the keys now, announced by each screen as it comes up.
enum class ScreenKind {
  Waiting,    // a screen that waits for Space: the title, stage select, ending, "Press space key"
  TitleMenu,  // the title menu
  PauseMenu,  // the pause menu of a stage
  Stage,      // stage play
};

// Tells whoever listens (a key source that plays) which screen is up.
void AnnounceScreen(ScreenKind screen);
// Installs the listener; an empty function removes it.
void SetScreenListener(std::function<void(ScreenKind)> listener);
