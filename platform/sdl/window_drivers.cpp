/*
 * Decides which SDL video drivers may be tried and writes them, comma-separated, into SDL's driver
 * hint. ChooseWindowDrivers filters either the drivers already named in the hint or those built
 * into SDL, and has to run before SDL's video starts. LeaveOutWindowDriver later narrows the same
 * hint by one name. The filters take the environment as a lookup function, so their result depends
 * only on their arguments.
 */
#include "platform/sdl/window_drivers.h"

#include <SDL.h>

#include <strings.h>

#include <cstdlib>
#include <sstream>

#include "codec/outside_text.h"

namespace velokin {

namespace {

bool ShowsNoWindow(const std::string& driver) {
  return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

// An empty variable counts as unset.
bool Set(const EnvironmentLookup& environment, const char* name) {
  const char* value = environment(name);
  return value != nullptr && *value != '\0';
}

// libwayland finds its socket in XDG_RUNTIME_DIR unless WAYLAND_DISPLAY is a
// path or WAYLAND_SOCKET a descriptor; with none of them it cannot connect,
// and says so on the error stream.
bool WaylandCanConnect(const EnvironmentLookup& environment) {
  const char* display = environment("WAYLAND_DISPLAY");
  return Set(environment, "XDG_RUNTIME_DIR") || Set(environment, "WAYLAND_SOCKET") ||
         (display != nullptr && display[0] == '/');
}

}  // namespace

std::string WindowDrivers(const std::vector<std::string>& compiled, const EnvironmentLookup& environment) {
  std::string list;
  for (const std::string& driver : compiled) {
    // Drivers that show no window are left out here, so they run only when the hint names them.
    // The rest keep SDL's order.
    if (ShowsNoWindow(driver) || (driver == "wayland" && !WaylandCanConnect(environment))) {
      continue;
    }
    list += (list.empty() ? "" : ",") + driver;
  }
  return list;
}

std::string ChosenWindowDrivers(const std::string& chosen, const EnvironmentLookup& environment) {
  std::istringstream names(chosen);
  std::string list;
  std::string driver;
  while (std::getline(names, driver, ',')) {
    // Headless names stay, since they were asked for. Without a reachable Wayland socket,
    // "Wayland,x11" becomes "x11"; the comparison ignores case, as the names come from outside.
    if (!driver.empty() && !(::strcasecmp(driver.c_str(), "wayland") == 0 && !WaylandCanConnect(environment))) {
      list += (list.empty() ? "" : ",") + driver;
    }
  }
  return list;
}

std::string NoDisplayReason(const std::string& sdlError, const EnvironmentLookup& environment) {
  const char* display = environment("DISPLAY");
  // The lookup may give null, so display is read only once Set has found it non-empty.
  const std::string where = Set(environment, "DISPLAY") ? "DISPLAY=" + OutsideName(display) : "DISPLAY is not set";
  return "no display to open a window on (" + where + "): " + sdlError;
}

bool ChooseWindowDrivers(std::string& error) {
  const char* chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (chosen != nullptr && *chosen != '\0') {
    const std::string drivers = ChosenWindowDrivers(chosen, std::getenv);
    if (drivers.empty()) {
      error =
          NoDisplayReason(std::string("SDL_VIDEODRIVER=") + chosen + " names no driver that can connect", std::getenv);
      return false;
    }
    // Override priority is needed because a hint set at normal priority gives way to the
    // SDL_VIDEODRIVER variable.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
    return true;
  }
  std::vector<std::string> compiled;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    compiled.emplace_back(SDL_GetVideoDriver(i));
  }
  const std::string drivers = WindowDrivers(compiled, std::getenv);
  if (drivers.empty()) {
    error = NoDisplayReason("this SDL has no driver that opens a window", std::getenv);
    return false;
  }
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
  return true;
}

bool LeaveOutWindowDriver(const std::string& driver) {
  const char* chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  // The stream holds its own copy of the names, so replacing the hint below cannot disturb the
  // loop.
  std::istringstream names(chosen != nullptr ? chosen : "");
  std::string list;
  std::string name;
  while (std::getline(names, name, ',')) {
    if (!name.empty() && ::strcasecmp(name.c_str(), driver.c_str()) != 0) {
      list += (list.empty() ? "" : ",") + name;
    }
  }
  // Over SDL_VIDEODRIVER too, which would otherwise name the driver again.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, list.c_str(), SDL_HINT_OVERRIDE);
  // False means no driver is left to try; the hint has been set to the empty list by then.
  return !list.empty();
}

bool HeadlessVideoDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  // SDL gives null while its video is not started, and that counts as headless too.
  return driver == nullptr || ShowsNoWindow(driver);
}

}  // namespace velokin
