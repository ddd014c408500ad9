// No window larger than the largest screen: a window's pixels cost memory
// twice over (the system's framebuffer and ours) however little of it a
// screen can show, so a size beyond every screen, asked on the command line
// or set from outside by another program, is held to the largest one.
#pragma once

#include <SDL.h>

namespace velokin {

struct WindowSize {
  int width;
  int height;
};

// size, each side at most limit's (a limit of 0 or less: no limit).
WindowSize HeldTo(WindowSize size, WindowSize limit);

// The widest and the tallest of the screens SDL knows; {0, 0} when it knows
// none. SDL video must be up.
WindowSize LargestDisplay();

// Shrinks window to the largest screen when it has grown past it; true
// when it had to.
bool HoldWindowToLargestDisplay(SDL_Window* window);

}  // namespace velokin
