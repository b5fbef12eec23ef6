/*
 * Installs handlers for the end signals and SIGUSR1 that only store into sig_atomic_t flags, and
 * the main loop polls EndSignalReceived and TakeRaiseRequest to act on them. CatchEndSignals also
 * sets SDL's hint against installing signal handlers of its own, which only takes effect if it
 * comes first.
 */
#include "platform/end_signals.h"

#include <SDL.h>
#include <signal.h>

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

volatile sig_atomic_t receivedSignal = 0;

void noteSignal(int number) {
  // Only the first signal is kept, and later ones leave its number in place.
  if (receivedSignal == 0) receivedSignal = number;
}

void setHandler(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // Interrupted writes and reads carry on, so a save in progress completes.
  action.sa_flags = SA_RESTART;
  for (int number : kEndSignals) sigaction(number, &action, nullptr);
}

volatile sig_atomic_t raiseRequested = 0;

void noteRaiseRequest(int) {
  raiseRequested = 1;
}

}  // namespace

void CatchRaiseSignal() {
  raiseRequested = 0;
  struct sigaction action {};
  action.sa_handler = noteRaiseRequest;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGUSR1, &action, nullptr);
}

bool TakeRaiseRequest() {
  if (raiseRequested == 0) return false;
  raiseRequested = 0;
  return true;
}

int RaiseSignalNumber() {
  return SIGUSR1;
}

void CatchEndSignals() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  receivedSignal = 0;
  setHandler(noteSignal);
}

int EndSignalReceived() { return receivedSignal; }
