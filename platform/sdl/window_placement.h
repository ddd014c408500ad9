// The window's first size and place on the display SDL opens it on: the
// asked size (or 960x720) fitted into the display's usable area, or the
// whole display for fullscreen.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/desktop/host_options.h"

namespace velokin {

constexpr int DefaultWindowScale = 3;  // 960x720

struct WindowPlacement {
  int x;  // an SDL position: a place, or centred when nothing is known of the display
  int y;
  int width;
  int height;
  std::string note;  // what the person who asked for the size should learn, or empty
};

// Headless drivers have no screen to fit: there the window is as asked.
// The window manager's frame is guessed here, before the window exists.
WindowPlacement PlaceWindow(const WindowOptions& options);

// The window, made hidden at placement, fitted and placed again by the
// frame the window manager tells, so the frame lies inside the free area
// too; placement is left as it is where no frame is told.
void PlaceInFrame(SDL_Window* window, const WindowOptions& options, WindowPlacement& placement);

}  // namespace velokin
