// The end of a program whose main thread cannot react: a Ctrl-C or SIGTERM
// only raises a flag, and a main thread held in a library call (Xlib waiting
// for an X server that stopped answering) never reads it. A thread of its
// own waits for the break and, when the process still runs a grace period
// later, ends it orderly itself.
#pragma once

#include <chrono>
#include <string>

namespace velokin {

// Called on the watchdog's thread, while the main thread may be anywhere:
// at the break, to wake the main thread (it must not wait), and at the end
// of the grace period, to end the process (it must not return).
using BreakWake = void (*)();
using StalledEnd = void (*)();

// How long the main thread has to end by itself: several ticks, so the
// watchdog never races an ordinary end, and well under the second a person
// waits before pressing Ctrl-C again.
constexpr std::chrono::milliseconds BreakGrace{500};

// Starts the watchdog for the rest of the process (a detached thread that
// sleeps until a break); false, with the reason in error, when no thread
// can be had. A SignalGuard must be in place.
bool StartBreakWatchdog(BreakWake wake, StalledEnd end, std::string& error,
                        std::chrono::milliseconds grace = BreakGrace);

}  // namespace velokin
