// A thread of the program's own that waits and does little (the break
// watchdog, the display's question): a small stack, so it can be had under
// a tight address-space limit, and no signals, which stay with the main
// thread, whose waits they cut short.
#pragma once

#include <functional>
#include <string>

namespace velokin {

// Starts job on a detached thread; false, with the reason in error, when
// the system has no thread to give.
bool StartHelperThread(std::function<void()> job, std::string& error);

}  // namespace velokin
