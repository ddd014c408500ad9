// Xlib's own answers to a lost window end the process on the spot: an error
// reply (another program destroyed the window) and a broken connection (the
// X server went away) each print Xlib's report and exit with 1, and the exit
// hooks never run. These handlers take their place for the whole process;
// on any other video driver they are never called.
#pragma once

#include <string>

namespace velokin {

// Called once the connection to the X server is broken, with the reason;
// it must end the process, since Xlib exits when it returns.
using ConnectionLostHandler = void (*)(const std::string& reason);

// Before SDL's video starts, so that SDL's own error handler (which puts the
// screen's mode back) hands the errors on to ours.
void WatchX11(ConnectionLostHandler lost);

// The first error reply since the start, as text; empty while there was
// none. Nothing else is done with it: the host decides when to end.
std::string FirstX11Error();

}  // namespace velokin
