// The window's first size and place on the display SDL opens it on: the
// asked size (or 960x720) fitted into the display's usable area, or the
// whole display for fullscreen.
#pragma once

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
WindowPlacement PlaceWindow(const WindowOptions& options);

}  // namespace velokin
