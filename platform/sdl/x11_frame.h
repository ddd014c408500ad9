// The window manager's frame around the window, asked before the window is
// shown: a window manager that follows the EWMH tells the frame it will put
// around a window through _NET_REQUEST_FRAME_EXTENTS, so the window can be
// fitted frame and all, and placed by its frame's corner, which is what the
// window manager puts at the asked position (the ICCCM's north-west
// gravity). Nothing happens off X11.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/desktop/window_fit.h"

namespace velokin {

// The frame of the hidden window; none when no window manager runs, when it
// does not offer the request, or when it does not answer within a few tens
// of milliseconds.
std::optional<FrameSize> AskX11Frame(SDL_Window* window);

// Asks the window manager to put the hidden window's frame's top left
// corner at x, y once the window is shown.
void PlaceX11Frame(SDL_Window* window, int x, int y);

}  // namespace velokin
