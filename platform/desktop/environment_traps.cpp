/*
 * Works out replacement values for two environment variables and writes them into the process
 * environment. The decisions take the lookup and the file test as functions, and
 * DefuseEnvironmentTraps supplies getenv and stat.
 */
#include "platform/desktop/environment_traps.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace velokin {

namespace {

constexpr const char* NoTransport = "disabled:";

bool Set(const char* value) { return value != nullptr && *value != '\0'; }

bool IsRegularOrMissing(const std::string& path) {
  struct stat info {};
  // stat does not open the file, so asking about a FIFO cannot itself block. Errors other than a
  // missing path, such as a folder that may not be searched, count as not regular.
  if (::stat(path.c_str(), &info) != 0) {
    return errno == ENOENT || errno == ENOTDIR;
  }
  return S_ISREG(info.st_mode);
}

bool IsSocket(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

}  // namespace

std::string AuthorityFile(const EnvironmentLookup& environment) {
  // A variable that is set but empty still wins here and gives "", so HOME is not consulted.
  if (const char* named = environment("XAUTHORITY")) {
    return named;
  }
  const char* home = environment("HOME");
  return Set(home) ? std::string(home) + "/.Xauthority" : "";
}

const char* AuthorityOverride(const EnvironmentLookup& environment, const PathTest& isRegularOrMissing) {
  const std::string file = AuthorityFile(environment);
  return file.empty() || isRegularOrMissing(file) ? nullptr : "";
}

std::string SessionBusOverride(const EnvironmentLookup& environment, const PathTest& isSocket) {
  if (Set(environment("DBUS_SESSION_BUS_ADDRESS"))) {
    return "";
  }
  const char* runtime = environment("XDG_RUNTIME_DIR");
  if (Set(runtime) && isSocket(std::string(runtime) + "/bus")) {
    return std::string("unix:path=") + runtime + "/bus";
  }
  return NoTransport;
}

void DefuseEnvironmentTraps() {
  // Null means no change here, because "" is itself a value to set; for the bus address below, ""
  // means no change.
  if (const char* authority = AuthorityOverride(std::getenv, IsRegularOrMissing)) {
    ::setenv("XAUTHORITY", authority, 1);
  }
  const std::string bus = SessionBusOverride(std::getenv, IsSocket);
  if (!bus.empty()) {
    ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);
  }
  ::setenv("PIPEWIRE_DEBUG", "0", 0);
}

}  // namespace velokin
