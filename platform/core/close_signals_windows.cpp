// The console's close requests on Windows: Ctrl+C, Ctrl+Break and the console window closed.
// The system calls the handler on a thread of its own; after a close of the console window
// it ends the program once the handler returns, so the handler waits there a moment for the
// game to end cleanly first.
#include "platform/core/close_signals.h"

#include <SDL.h>
#include <windows.h>

#include <atomic>

namespace plat {

namespace {

std::atomic<int> pendingEvent{0};

BOOL WINAPI OnConsoleEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT: break;
    default: return FALSE;
  }
  // Asked twice: the game may be stuck before its next frame; end now, as by default.
  if (pendingEvent.exchange(static_cast<int>(event) + 1) != 0) return FALSE;
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) Sleep(4000);
  return TRUE;
}

}  // namespace

void CatchCloseSignals() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  pendingEvent = 0;
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

bool CloseSignalPending() { return pendingEvent.load() != 0; }

void LeaveCloseSignals() {
  SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
  // One that arrived already ends the tool now, as it would have without the handler.
  if (pendingEvent.load() != 0) ExitProcess(STATUS_CONTROL_C_EXIT);
}

}  // namespace plat
