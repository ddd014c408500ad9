// Settings in the environment that make a library wait without end before
// the window opens, put right before SDL starts:
// - libXau reads the X authority file (XAUTHORITY, else ~/.Xauthority) to
//   its end: a FIFO there blocks, /dev/zero or /dev/urandom never ends. Only
//   a regular file is left to it; anything else counts as no file.
// - libdbus, with no session bus address in the environment, runs
//   dbus-launch --autolaunch and waits for it (SDL asks the bus about the
//   screen saver and input methods). The bus at $XDG_RUNTIME_DIR/bus, where
//   the session has one, is named outright; otherwise an address that no
//   transport takes, so the connection fails at once and SDL goes on
//   without the bus. SDL has no setting of its own that keeps it off the bus.
// And a library that talks where it should not: PipeWire's client writes
// its warnings (no configuration file, no daemon) to the error stream,
// which is ours; PIPEWIRE_DEBUG=0 keeps it quiet unless the user set it.
#pragma once

#include <functional>
#include <string>

#include "platform/desktop/environment_lookup.h"

namespace velokin {

// The file kinds the decisions ask about.
using PathTest = std::function<bool(const std::string& path)>;

// The X authority file libXau would read; "" when it would read none.
std::string AuthorityFile(const EnvironmentLookup& environment);

// The value XAUTHORITY must get so that no file but a regular one is read,
// or null to leave it as it is. An empty value makes libXau read nothing.
const char* AuthorityOverride(const EnvironmentLookup& environment, const PathTest& isRegularOrMissing);

// The value DBUS_SESSION_BUS_ADDRESS must get so that no bus is launched,
// or "" to leave it as it is.
std::string SessionBusOverride(const EnvironmentLookup& environment, const PathTest& isSocket);

// All of them, applied to this process's environment. Before any thread
// that reads the environment starts.
void DefuseEnvironmentTraps();

}  // namespace velokin
