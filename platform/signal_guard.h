// Ctrl-C (SIGINT) and SIGTERM from the terminal are the Ctrl-Break of the
// old machine: the handlers only raise a flag, which the keyboard reads.
// SIGPIPE is ignored so that a console write to a closed pipe fails as a
// write instead of killing the program before its exit hooks run.
#pragma once

#include <signal.h>

namespace velokin {

class SignalGuard {
 public:
  // Installs the handlers and lowers the flag.
  SignalGuard();
  // Puts the previous handlers back.
  ~SignalGuard();
  SignalGuard(const SignalGuard&) = delete;
  SignalGuard& operator=(const SignalGuard&) = delete;

  static bool BreakRaised();

 private:
  struct sigaction previousInterrupt_ {};
  struct sigaction previousTerminate_ {};
  struct sigaction previousPipe_ {};
};

}  // namespace velokin
