#pragma once

namespace kamar {

// SIGTERM, SIGINT and SIGHUP ask the game to end in order: the frame loop sees the request,
// the trace gets its `quit` line and the saved store is closed. A second one of them ends the
// program at once (status 128 + the signal).
void install_stop_signals();
// The first of those signals that arrived, or 0.
int stop_signal();

}  // namespace kamar
