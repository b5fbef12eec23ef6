// The desktop's requests to end the program: SIGTERM (logout, shutdown, a
// package manager), SIGINT (Ctrl+C in a terminal) and SIGHUP (the terminal
// closed). The handler only notes the signal; the main loop then ends the
// game in its own time, saving what a quit saves, so a signal never cuts a
// save in half. A second signal while the game is saving is noted the same
// way and changes nothing.
#pragma once

// Takes these signals over from their default (ending the process at once)
// and from SDL, which would turn them into a close request that opens the
// quit question. Call before the video and audio start.
void CatchEndSignals();
// The number of the first end signal received since CatchEndSignals, or 0.
// The signals stay caught until the process ends.
int EndSignalReceived();

// A second start of the game on the same user folder asks the running copy to
// show itself with SIGUSR1 (see the instance lock). Caught from the start so
// it never ends the game; TakeRaiseRequest is true once for each request.
void CatchRaiseSignal();
bool TakeRaiseRequest();
// The signal the running copy listens to.
int RaiseSignalNumber();
