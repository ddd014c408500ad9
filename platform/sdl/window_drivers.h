// Which of SDL's video drivers may open the window. When no display answers,
// SDL falls back to a driver that draws nowhere, and the intro would run
// unseen with no way to press Esc; those drivers serve only when
// SDL_VIDEODRIVER names them.
#pragma once

#include <string>
#include <vector>

#include "platform/desktop/environment_lookup.h"

namespace velokin {

// The drivers to try, in SDL's order, as one comma-separated value:
// compiled minus the drivers that show no window, and minus Wayland when it
// has no socket to look for.
std::string WindowDrivers(const std::vector<std::string>& compiled, const EnvironmentLookup& environment);

// The drivers SDL_VIDEODRIVER names (chosen, comma-separated), minus
// Wayland when it has no socket to look for: libwayland would say so on
// the error stream, which is ours.
std::string ChosenWindowDrivers(const std::string& chosen, const EnvironmentLookup& environment);

// Why no window driver started, SDL's reason included.
std::string NoDisplayReason(const std::string& sdlError, const EnvironmentLookup& environment);

// True when SDL video is not up, or its driver shows nothing on a screen
// (dummy, offscreen): no one sees the window, and no event comes from it.
bool HeadlessVideoDriver();

// Points SDL at the window drivers unless SDL_VIDEODRIVER chooses; false
// with the reason in error when this SDL has none.
bool ChooseWindowDrivers(std::string& error);

// Takes driver out of the chosen ones (a display that has refused already);
// false when none is left.
bool LeaveOutWindowDriver(const std::string& driver);

}  // namespace velokin
