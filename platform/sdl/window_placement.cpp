#include "platform/sdl/window_placement.h"

#include <SDL.h>

#include "platform/sdl/window_drivers.h"
#include "platform/desktop/window_fit.h"
#include "platform/display_window.h"

namespace velokin {

namespace {

constexpr int LogicalHeight = 240;  // 200 lines stretched to 4:3

std::string Size(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

}  // namespace

WindowPlacement PlaceWindow(const WindowOptions& options) {
  const int width = options.width > 0 ? options.width : ScreenWidth * DefaultWindowScale;
  const int height = options.height > 0 ? options.height : LogicalHeight * DefaultWindowScale;
  WindowPlacement centred{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, {}};
  SDL_Rect usable{};
  if (options.fullscreen || HeadlessVideoDriver() || SDL_GetDisplayUsableBounds(0, &usable) != 0) {
    return centred;
  }
  const WindowPlace place = FitWindow(width, height, ScreenArea{usable.x, usable.y, usable.w, usable.h});
  WindowPlacement placed{place.window.x, place.window.y, place.window.width, place.window.height, {}};
  if (place.shrunk) {
    placed.note = "velokin: the window is " + Size(placed.width, placed.height) + ": " + Size(width, height) +
                  " does not fit the screen\n";
  }
  return placed;
}

}  // namespace velokin
