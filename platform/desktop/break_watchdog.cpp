#include "platform/desktop/break_watchdog.h"

#include <signal.h>

#include <thread>

#include "platform/signal_guard.h"

namespace velokin {

void StartBreakWatchdog(BreakWake wake, StalledEnd end, std::chrono::milliseconds grace) {
  // The signals stay with the main thread, whose waits they cut short.
  sigset_t all;
  sigfillset(&all);
  sigset_t previous;
  pthread_sigmask(SIG_BLOCK, &all, &previous);
  std::thread([wake, end, grace] {
    SignalGuard::WaitForBreak();
    wake();
    std::this_thread::sleep_for(grace);
    end();
  }).detach();
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace velokin
