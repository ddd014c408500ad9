/*
 * Clamps a window's width and height separately to the largest ones found among the displays, and
 * resizes only when that changes something.
 */
#include "platform/sdl/display_limit.h"

#include <algorithm>

namespace velokin {

WindowSize HeldTo(WindowSize size, WindowSize limit) {
  if (limit.width > 0) {
    size.width = std::min(size.width, limit.width);
  }
  if (limit.height > 0) {
    size.height = std::min(size.height, limit.height);
  }
  return size;
}

WindowSize LargestDisplay() {
  // Zero means no limit to HeldTo, so with no readable display the window keeps its size.
  WindowSize largest{0, 0};
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(i, &bounds) == 0) {
      // Sides are taken separately: 1920x1080 and 1080x1920 give 1920x1920.
      largest.width = std::max(largest.width, bounds.w);
      largest.height = std::max(largest.height, bounds.h);
    }
  }
  return largest;
}

bool HoldWindowToLargestDisplay(SDL_Window* window) {
  WindowSize size{0, 0};
  SDL_GetWindowSize(window, &size.width, &size.height);
  const WindowSize held = HeldTo(size, LargestDisplay());
  if (held.width == size.width && held.height == size.height) {
    return false;
  }
  SDL_SetWindowSize(window, held.width, held.height);
  return true;
}

}  // namespace velokin
