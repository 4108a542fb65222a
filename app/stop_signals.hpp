#pragma once
// SIGINT and SIGTERM for runs that must end tidily (the headless run): the handler only raises a
// flag, and the run, which polls it between frames, finishes the frame in hand, closes its output,
// prints its summary, saves as quitting does and exits with the status shells expect of a process
// ended by that signal. A second signal ends the process at once, for a run that does not stop.
#include <atomic>

namespace app {

void CatchStopSignals();
// Raised by the first SIGINT or SIGTERM; what the headless run polls.
const std::atomic<bool>& StopFlag();
bool StopRequested();
// The signal that asked to stop, or 0.
int StopSignal();
// 128 + the signal, as a shell reports a process the signal ended (130 for SIGINT, 143 for SIGTERM).
int ExitStatusForSignal(int signal);

}  // namespace app
