// SIGTERM and SIGINT ask the game to stop: the handler only records the signal, and the
// frame loops look at it between frames, then end the game the orderly way (the save is
// committed). A second signal of the same kind ends the process at once.
#pragma once

namespace ie::app {

// Installs the handlers. Called before SDL starts, which then leaves them in place.
void InstallStopSignals();
// The signal that asked to stop, or 0.
int StopSignal();

} // namespace ie::app
