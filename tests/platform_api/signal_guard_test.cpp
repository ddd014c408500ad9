// Terminal signals as the Ctrl-Break flag.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <thread>

#include "platform/signal_guard.h"

namespace velokin {
namespace {

// Raises real signals in the test process to check what a SignalGuard does with them while it
// lives and what it leaves behind.
volatile std::sig_atomic_t previousHandlerRan = 0;
void PreviousHandler(int) { previousHandlerRan = 1; }

TEST(SignalGuard, EveryTerminalSignalRaisesTheBreakFlag) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SignalGuard guard;
    EXPECT_FALSE(SignalGuard::BreakRaised());
    std::raise(signal);  // would end the test run without the guard
    EXPECT_TRUE(SignalGuard::BreakRaised()) << signal;
  }
}

// A signal before the guard waits for it: once in place, the guard has
// the flag raised.
TEST(SignalGuard, ASignalHeldBeforeTheGuardRaisesTheFlag) {
  SignalGuard::HoldUntilGuarded();
  std::raise(SIGTERM);  // would end the test run if it were not held
  SignalGuard guard;
  EXPECT_TRUE(SignalGuard::BreakRaised());
}

TEST(SignalGuard, AWaiterWakesAtTheBreak) {
  SignalGuard guard;
  bool woke = false;
  std::thread waiter([&] {
    SignalGuard::WaitForBreak();
    woke = true;
  });
  std::raise(SIGINT);
  waiter.join();  // a waiter that never woke hangs here
  EXPECT_TRUE(woke);
}

TEST(SignalGuard, IgnoresBrokenPipes) {
  SignalGuard guard;
  std::raise(SIGPIPE);
  EXPECT_FALSE(SignalGuard::BreakRaised());
}

// nohup starts a program with SIGHUP ignored, so that closing the terminal
// does not end it; the guard must not take that back.
TEST(SignalGuard, ASignalIgnoredBeforeTheGuardStaysIgnored) {
  std::signal(SIGHUP, SIG_IGN);
  {
    SignalGuard guard;
    std::raise(SIGHUP);
    EXPECT_FALSE(SignalGuard::BreakRaised());
    std::raise(SIGTERM);
    EXPECT_TRUE(SignalGuard::BreakRaised()) << "the signals not ignored are guarded as before";
  }
  EXPECT_EQ(std::signal(SIGHUP, SIG_DFL), SIG_IGN);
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

// A signal while the process ends (after main, in the C library's exit)
// raises the flag and ends nothing: the exit code stays the program's.
TEST(SignalGuard, GuardsTheProcessToItsEnd) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SignalGuard::GuardForTheProcess();
    std::atexit([] { std::raise(SIGINT); });
    std::exit(7);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 7);
}

}  // namespace
}  // namespace velokin
