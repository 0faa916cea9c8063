// SIGINT and SIGTERM as close requests: the game ends the same clean way as when its window
// is closed, from the next frame on, wherever it is in its start-up.
#pragma once

namespace plat {

// Installs the handlers, and keeps SDL from installing its own when it starts later. A second
// signal before the first was acted on ends the program at once, as without the handlers.
void CatchCloseSignals();
// True once a close signal has arrived.
bool CloseSignalPending();
// Gives the signals back their default action, for a run that is no game (the tools); one
// that arrived already acts now.
void LeaveCloseSignals();

}  // namespace plat
