// Terminal signals as the Ctrl-Break flag.
#include <gtest/gtest.h>

#include <csignal>

#include "platform/signal_guard.h"

namespace velokin {
namespace {

// Raises real signals in the test process to check what a SignalGuard does with them while it
// lives and what it leaves behind.
volatile std::sig_atomic_t previousHandlerRan = 0;
void PreviousHandler(int) { previousHandlerRan = 1; }

TEST(SignalGuard, InterruptAndTerminateRaiseTheBreakFlag) {
  for (int signal : {SIGINT, SIGTERM}) {
    // A new guard for each signal: the flag SIGINT raised must be down again before SIGTERM's
    // turn.
    SignalGuard guard;
    EXPECT_FALSE(SignalGuard::BreakRaised());
    std::raise(signal);  // would end the test run without the guard
    EXPECT_TRUE(SignalGuard::BreakRaised()) << signal;
  }
}

TEST(SignalGuard, IgnoresBrokenPipes) {
  SignalGuard guard;
  std::raise(SIGPIPE);
  EXPECT_FALSE(SignalGuard::BreakRaised());
}

TEST(SignalGuard, PutsThePreviousHandlersBack) {
  // Installed before the guard, so there is a handler to put back.
  std::signal(SIGINT, PreviousHandler);
  { SignalGuard guard; }
  previousHandlerRan = 0;
  std::raise(SIGINT);
  EXPECT_EQ(previousHandlerRan, 1);
  std::signal(SIGINT, SIG_DFL);
}

}  // namespace
}  // namespace velokin
