// The real machine: the platform on SDL (window, keyboard, audio) and POSIX
// (terminal, files, signals).
#pragma once

#include <memory>
#include <string>

#include "platform/desktop/host_options.h"
#include "platform/platform.h"

namespace velokin {

// The host, or null with the reason in error when SDL video cannot start or
// no window can be made. One host per process; it runs headless on SDL's
// dummy video and audio drivers.
// A SignalGuard, made before, turns Ctrl-C and SIGTERM into the Ctrl-Break.
std::unique_ptr<Platform> CreateSdlHost(const HostOptions& options, std::string& error);

// From a thread other than the main one, at a Ctrl-Break: cuts the main
// loop's wait short, so the break is read at once. Never waits.
void WakeHost();

// Ends the process with the Ctrl-Break's exit code from a thread other than
// the main one, which may be held anywhere: the exit hooks that have not run
// yet run here, except SDL's shutdown, and the terminal gets its colours
// back. Without a host it only ends the process.
[[noreturn]] void EndStalledHost();

}  // namespace velokin
