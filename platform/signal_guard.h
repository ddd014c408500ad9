// Ctrl-C (SIGINT), SIGTERM, a closed terminal (SIGHUP) and Ctrl-\ (SIGQUIT)
// are the Ctrl-Break of the old machine: the handlers only raise a flag,
// which the keyboard reads, and wake whoever waits for it (the watchdog
// that ends a program whose main thread cannot react). SIGPIPE is ignored
// so that a console write to a closed pipe fails as a write instead of
// killing the program before its exit hooks run.
#pragma once

#include <signal.h>

namespace velokin {

class SignalGuard {
 public:
  // Blocks the guarded signals, so that one that comes before the guard is
  // in place waits for it instead of killing the program. For the earliest
  // moment a program has (its pre-initialisers).
  static void HoldUntilGuarded();
  // The handlers for the rest of the process, never put back: a signal
  // while the program ends (its exit hooks done, the C library's own end
  // under way) still only raises the flag, and the exit code stays the one
  // the program gave. Otherwise as the guard's constructor.
  static void GuardForTheProcess();
  // Lowers the flag, installs the handlers and lets the guarded signals
  // through, so one that was held raises the flag now. A signal that is
  // ignored (SIGHUP under nohup) is left ignored.
  SignalGuard();
  // Puts the previous handlers back.
  ~SignalGuard();
  SignalGuard(const SignalGuard&) = delete;
  SignalGuard& operator=(const SignalGuard&) = delete;

  static bool BreakRaised();
  // Blocks the calling thread until a break is raised (at once when one
  // was raised already). For a thread of its own: it never times out.
  static void WaitForBreak();

 private:
  static constexpr int GuardedCount = 4;
  static void Install(struct sigaction (&previous)[GuardedCount], struct sigaction& previousPipe);
  struct sigaction previous_[GuardedCount] {};
  struct sigaction previousPipe_ {};
};

}  // namespace velokin
