// SIGINT and SIGTERM on Linux and the other POSIX systems.
#include "platform/core/close_signals.h"

#include <SDL.h>

#include <csignal>

namespace plat {

namespace {

volatile std::sig_atomic_t pendingSignal = 0;

extern "C" void OnCloseSignal(int sig) {
  if (pendingSignal != 0) {
    // Asked twice: the game may be stuck before its next frame; end now, as by default.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    return;
  }
  pendingSignal = sig;
}

}  // namespace

void CatchCloseSignals() {
  // SDL would put its own handlers in place when its events start, and only then: a signal in
  // the gap would end the game with the signal's status. Ours stay for the whole run, and a
  // signal caught before a second call is still pending after it.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction action {};
  action.sa_handler = OnCloseSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool CloseSignalPending() { return pendingSignal != 0; }

void LeaveCloseSignals() {
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  if (pendingSignal != 0) std::raise(pendingSignal);
}

}  // namespace plat
