/*
 * Fits a 4:3 rectangle by comparing cross products, in 64 bits so that they cannot overflow.
 */
#include "platform/sdl/viewport.h"

#include <cstdint>

namespace velokin {

namespace {
constexpr int64_t AspectWidth = 4;
constexpr int64_t AspectHeight = 3;
}  // namespace

ViewportRect FitViewport(int drawableWidth, int drawableHeight) {
  if (drawableWidth <= 0 || drawableHeight <= 0) {
    return ViewportRect{0, 0, 0, 0};
  }
  const int64_t w = drawableWidth;
  const int64_t h = drawableHeight;
  int64_t width = w;
  int64_t height = h;
  // At 1920x1080, 5760 is more than 4320, so the width becomes 1080 * 4 / 3 = 1440 and x is 240.
  if (w * AspectHeight <= h * AspectWidth) {
    height = w * AspectHeight / AspectWidth;  // bars above and below
  } else {
    width = h * AspectWidth / AspectHeight;  // bars left and right
  }
  return ViewportRect{static_cast<int>((w - width) / 2), static_cast<int>((h - height) / 2),
                      static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace velokin
