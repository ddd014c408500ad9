/*
 * Works out the window's size and position by running the same fit up to twice. PlaceWindow needs
 * no window and counts on a guessed frame; PlaceInFrame takes the hidden window and repeats the
 * fit with the frame X11 reports. Both start from the asked size in the options, so the second fit
 * does not shrink an already shrunk size.
 */
#include "platform/sdl/window_placement.h"

#include <SDL.h>

#include <optional>

#include "platform/desktop/window_fit.h"
#include "platform/display_window.h"
#include "platform/sdl/window_drivers.h"
#include "platform/sdl/x11_frame.h"

namespace velokin {

namespace {

constexpr int LogicalHeight = 240;  // 200 lines stretched to 4:3

std::string Size(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

// Zero or less means unset, for width and height each on its own: width 800 with height 0 gives
// 800x720.
int AskedWidth(const WindowOptions& options) {
  return options.width > 0 ? options.width : ScreenWidth * DefaultWindowScale;
}

int AskedHeight(const WindowOptions& options) {
  return options.height > 0 ? options.height : LogicalHeight * DefaultWindowScale;
}

// The free area of the first display, where SDL opens the window; none
// for fullscreen or a driver with no screen.
std::optional<ScreenArea> UsableArea(const WindowOptions& options) {
  SDL_Rect usable{};
  if (options.fullscreen || HeadlessVideoDriver() || SDL_GetDisplayUsableBounds(0, &usable) != 0) {
    return std::nullopt;
  }
  return ScreenArea{usable.x, usable.y, usable.w, usable.h};
}

WindowPlacement Fitted(const WindowOptions& options, const ScreenArea& usable, const FrameSize& frame) {
  const int width = AskedWidth(options);
  const int height = AskedHeight(options);
  const WindowPlace place = FitWindow(width, height, usable, frame);
  WindowPlacement placed{place.window.x, place.window.y, place.window.width, place.window.height, {}};
  if (place.shrunk) {
    placed.note = "velokin: the window is " + Size(placed.width, placed.height) + ": " + Size(width, height) +
                  " does not fit the screen\n";
  }
  return placed;
}

}  // namespace

WindowPlacement PlaceWindow(const WindowOptions& options) {
  const std::optional<ScreenArea> usable = UsableArea(options);
  if (!usable) {
    return WindowPlacement{
        SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, AskedWidth(options), AskedHeight(options), {}};
  }
  return Fitted(options, *usable, GuessedFrame);
}

void PlaceInFrame(SDL_Window* window, const WindowOptions& options, WindowPlacement& placement) {
  const std::optional<ScreenArea> usable = UsableArea(options);
  if (!usable) {
    return;
  }
  const std::optional<FrameSize> frame = AskX11Frame(window);
  if (!frame) {
    return;
  }
  // Replaces the whole placement, note included: a size that fits with the real frame drops the
  // note the guessed one gave.
  placement = Fitted(options, *usable, *frame);
  SDL_SetWindowSize(window, placement.width, placement.height);
  // placement holds the corner of the window's content, the call takes the frame's: content at x
  // 10 with a left border of 4 puts the frame at 6.
  PlaceX11Frame(window, placement.x - frame->left, placement.y - frame->top);
}

}  // namespace velokin
