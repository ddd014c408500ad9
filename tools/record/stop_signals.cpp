#include "tools/record/stop_signals.h"

namespace velokin {

namespace {

// Passes the signal on as SIGTERM, whose handler raises the flag; raise is
// safe in a handler.
void AsTerminate(int) { raise(SIGTERM); }

}  // namespace

StopSignals::StopSignals() {
  struct sigaction action {};
  action.sa_handler = AsTerminate;
  sigemptyset(&action.sa_mask);
  sigaction(SIGHUP, &action, &previousHangUp_);
  sigaction(SIGQUIT, &action, &previousQuit_);
}

StopSignals::~StopSignals() {
  sigaction(SIGHUP, &previousHangUp_, nullptr);
  sigaction(SIGQUIT, &previousQuit_, nullptr);
}

}  // namespace velokin
