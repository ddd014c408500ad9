#include "platform/signal_guard.h"

#include <atomic>

namespace velokin {

namespace {

std::atomic<bool> breakRaised{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler needs a lock-free flag");

void RaiseBreak(int) { breakRaised.store(true, std::memory_order_relaxed); }

}  // namespace

SignalGuard::SignalGuard() {
  breakRaised.store(false);
  struct sigaction action {};
  action.sa_handler = RaiseBreak;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &previousInterrupt_);
  sigaction(SIGTERM, &action, &previousTerminate_);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &previousPipe_);
}

SignalGuard::~SignalGuard() {
  sigaction(SIGINT, &previousInterrupt_, nullptr);
  sigaction(SIGTERM, &previousTerminate_, nullptr);
  sigaction(SIGPIPE, &previousPipe_, nullptr);
}

bool SignalGuard::BreakRaised() { return breakRaised.load(std::memory_order_relaxed); }

}  // namespace velokin
