// The game's key reads, and the screens' announcements. Normally the keys come from the
// keyboard; a key source installed here (the autopilot) decides instead.
#pragma once

#include <functional>

struct GameState;

// Whether the key (a virtual-key code of platform.h) counts as pressed now.
bool KeyPressed(int vk);

// The keys a newcomer reaches for, beside the design's: Up and Down where Left and Right move a
// cursor, Escape leaving the stage select. Each is read under a code of its own, so that a
// replay holds it apart from the same key steering the ship or pausing a stage, and a replay
// recorded before they existed reads them as never pressed.
constexpr int kCursorUpKey = 0x101;
constexpr int kCursorDownKey = 0x102;
constexpr int kLeaveSelectKey = 0x103;

// Space, or Return beside it: the key that chooses. Both are read on every call.
bool ChooseKeyPressed();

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
