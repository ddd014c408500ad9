// The intro in a terminal: the picture drawn in coloured character cells
// (cell_picture), fitted to the terminal and drawn again when it is resized,
// the keys read from the terminal (terminal_keys), the tune on the sound
// device when there is one, and the farewell written as the desktop program
// writes it. Works over any terminal line, SSH included; the terminal gets
// its modes, its screen and its cursor back however the program ends.
#pragma once

#include <memory>
#include <string>

#include "platform/desktop/host_options.h"
#include "platform/platform.h"

namespace velokin {

// The host, or null with the reason in error when standard input and
// output are not a terminal. One host per process; a SignalGuard, made
// before, turns Ctrl-C, SIGTERM, SIGHUP and SIGQUIT into the Ctrl-Break.
std::unique_ptr<Platform> CreateTerminalHost(const HostOptions& options, std::string& error);

// The watchdog's two calls, as for the window: cut the wait short at a
// break, and end a program that does not react, with the terminal back as
// it was.
void WakeTerminalHost();
[[noreturn]] void EndStalledTerminalHost();

}  // namespace velokin
