/*
 * Hands a helper thread one fixed sequence, wait, wake, sleep, end, with everything captured by
 * value since the thread outlives this call.
 */
#include "platform/desktop/break_watchdog.h"

#include <thread>

#include "platform/desktop/helper_thread.h"
#include "platform/signal_guard.h"

namespace velokin {

bool StartBreakWatchdog(BreakWake wake, StalledEnd end, std::string& error, std::chrono::milliseconds grace) {
  return StartHelperThread(
      [wake, end, grace] {
        SignalGuard::WaitForBreak();
        wake();
        std::this_thread::sleep_for(grace);
        end();
      },
      error);
}

}  // namespace velokin
