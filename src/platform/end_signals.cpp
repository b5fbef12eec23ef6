#include "platform/end_signals.h"

#include <SDL.h>
#include <signal.h>

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

volatile sig_atomic_t receivedSignal = 0;

void noteSignal(int number) {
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

}  // namespace

void CatchEndSignals() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  receivedSignal = 0;
  setHandler(noteSignal);
}

int EndSignalReceived() { return receivedSignal; }
