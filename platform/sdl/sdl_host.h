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
std::unique_ptr<Platform> CreateSdlHost(const HostOptions& options, std::string& error);

}  // namespace velokin
