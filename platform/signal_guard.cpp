#include "platform/signal_guard.h"

#include <semaphore.h>

#include <atomic>
#include <cerrno>

namespace velokin {

namespace {

constexpr int GuardedSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

std::atomic<bool> breakRaised{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler needs a lock-free flag");

// sem_post is one of the few calls a signal handler may make; it is posted
// once, at the first break, so a waiter wakes exactly once.
sem_t breakPosted;
// A later guard reuses the semaphore, since initialising it twice is undefined.
bool semaphoreReady = false;

void RaiseBreak(int) {
  // The exchange returns the old value, so a second Ctrl-C finds true and posts nothing.
  if (!breakRaised.exchange(true, std::memory_order_relaxed)) {
    sem_post(&breakPosted);
  }
}

sigset_t GuardedSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : GuardedSignals) {
    sigaddset(&set, signal);
  }
  return set;
}

}  // namespace

void SignalGuard::HoldUntilGuarded() {
  const sigset_t set = GuardedSet();
  sigprocmask(SIG_BLOCK, &set, nullptr);
}

void SignalGuard::GuardForTheProcess() {
  struct sigaction previous[GuardedCount];
  struct sigaction previousPipe;
  Install(previous, previousPipe);
}

SignalGuard::SignalGuard() { Install(previous_, previousPipe_); }

void SignalGuard::Install(struct sigaction (&previous)[GuardedCount], struct sigaction& previousPipe) {
  static_assert(sizeof GuardedSignals / sizeof GuardedSignals[0] == GuardedCount, "one saved handler a signal");
  if (!semaphoreReady) {
    sem_init(&breakPosted, 0, 0);
    semaphoreReady = true;
  }
  breakRaised.store(false);
  while (sem_trywait(&breakPosted) == 0) {
  }
  struct sigaction action {};
  action.sa_handler = RaiseBreak;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < GuardedCount; ++i) {
    sigaction(GuardedSignals[i], nullptr, &previous[i]);
    // A signal ignored from the start was ignored on purpose (nohup ignores
    // SIGHUP so that a closed terminal does not end the run): it stays so.
    const bool ignored = (previous[i].sa_flags & SA_SIGINFO) == 0 && previous[i].sa_handler == SIG_IGN;
    if (!ignored) {
      sigaction(GuardedSignals[i], &action, nullptr);
    }
  }
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &previousPipe);
  const sigset_t set = GuardedSet();
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

SignalGuard::~SignalGuard() {
  for (int i = 0; i < GuardedCount; ++i) {
    sigaction(GuardedSignals[i], &previous_[i], nullptr);
  }
  sigaction(SIGPIPE, &previousPipe_, nullptr);
}

bool SignalGuard::BreakRaised() { return breakRaised.load(std::memory_order_relaxed); }

void SignalGuard::WaitForBreak() {
  // A signal handled on this thread can end the wait with EINTR, so it starts again.
  while (sem_wait(&breakPosted) != 0 && errno == EINTR) {
  }
  sem_post(&breakPosted);  // for the next waiter
}

}  // namespace velokin
