// The facts the picture route is chosen by, found without loading any GL:
// one query to the X server, a look at the DRM device folder.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/desktop/picture_route.h"

namespace velokin {

// Facts about the display the window is on. The string views point into
// SDL's own strings, which outlive the window.
DisplayFacts ProbeDisplay(SDL_Window* window);

// True when folder holds a render node (a name starting "renderD") that this
// process may open for reading and writing. The node is not opened: on a
// machine with two GPUs that would wake a sleeping one.
bool RenderNodeUsable(const std::string& folder);

}  // namespace velokin
