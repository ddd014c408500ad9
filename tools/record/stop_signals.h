// A recording stops cleanly, leaving no file, however it is asked to:
// Ctrl+C and SIGTERM raise the break flag (SignalGuard), and while this
// guard lives, closing the terminal (SIGHUP) and Ctrl+\ (SIGQUIT) do the
// same instead of ending the process on the spot.
#pragma once

#include <signal.h>

#include "platform/signal_guard.h"

namespace velokin {

class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  static bool Raised() { return SignalGuard::BreakRaised(); }

 private:
  SignalGuard guard_;
  struct sigaction previousHangUp_ {};
  struct sigaction previousQuit_ {};
};

}  // namespace velokin
