// What the X window system tells beside SDL's own events: the game's window destroyed by
// another program, the connection to the X display lost, and the true releases of the
// fullscreen keys (SDL takes a press that follows a release of the same key within 2 ms for a
// key repeat, and drops the release). From the start on, the X error and I/O error handlers
// are the game's: no X error ends the program from inside Xlib, and a lost connection is said
// in one line and then ends the game by its close request.
#pragma once

// SDL_syswm.h stays in the .cpp: on Windows it brings windows.h, whose macros (LoadBitmap,
// ReplaceFile...) clash with the game's names.
#include <SDL.h>

namespace plat {

// The error handlers, once SDL's video runs on X (nothing under another video driver).
void StartXErrorHandling();
// Watches the window SDL made, when it is an X window.
void WatchXWindow(SDL_Window* window);
// Takes a window-system event that SDL passed on (SDL_SYSWMEVENT).
void HandleXEvent(const SDL_SysWMmsg& msg);

// The window was destroyed from outside, or the display's connection was lost.
bool XWindowGone();
bool XDisplayLost();
// True once for each true release of F11 or Return since the previous call.
bool TakeFullscreenKeyRelease();

}  // namespace plat
