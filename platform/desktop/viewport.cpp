/*
 * Computes the picture's rectangle in 64-bit integers and centres it. The whole-pixel search runs
 * only when the drawable holds the picture at least once each way, so it always finds a fit;
 * otherwise the 4:3 branch answers, with an empty rectangle for an empty drawable.
 */
#include "platform/desktop/viewport.h"

#include <cstdint>

#include "platform/display_window.h"

namespace velokin {

namespace {

constexpr int64_t AspectWidth = 4;
constexpr int64_t AspectHeight = 3;
constexpr int PictureWidth = ScreenWidth;
constexpr int PictureHeight = ScreenHeight;

ViewportRect Centred(int drawableWidth, int drawableHeight, int width, int height) {
  return ViewportRect{(drawableWidth - width) / 2, (drawableHeight - height) / 2, width, height};
}

ViewportRect FitWholePixels(int drawableWidth, int drawableHeight) {
  int bestWidth = 0;
  int bestHeight = 0;
  for (int column = 1; column <= drawableWidth / PictureWidth; ++column) {
    // 6/5 of the column width, rounded down and up: column 2 tries rows 2 and 3, column 5 tries 6
    // twice.
    for (int row : {column * 6 / 5, (column * 6 + 4) / 5}) {
      const int64_t width = int64_t{PictureWidth} * column;
      const int64_t height = int64_t{PictureHeight} * row;
      // The largest area wins. In 1280x1024, column 4 with row 5 gives 1280x1000, leaving 12
      // pixels above and below.
      if (row >= 1 && height <= drawableHeight && width * height > int64_t{bestWidth} * bestHeight) {
        bestWidth = static_cast<int>(width);
        bestHeight = static_cast<int>(height);
      }
    }
  }
  return Centred(drawableWidth, drawableHeight, bestWidth, bestHeight);
}

}  // namespace

ViewportRect FitViewport(int drawableWidth, int drawableHeight, ViewportScaling scaling) {
  if (scaling == ViewportScaling::WholePixels && drawableWidth >= PictureWidth && drawableHeight >= PictureHeight) {
    return FitWholePixels(drawableWidth, drawableHeight);
  }
  if (drawableWidth <= 0 || drawableHeight <= 0) {
    return ViewportRect{0, 0, 0, 0};
  }
  const int64_t w = drawableWidth;
  const int64_t h = drawableHeight;
  int64_t width = w;
  int64_t height = h;
  // Compares w/h with 4/3 without dividing. For 1920x1080, 5760 exceeds 4320, so the height stays
  // and the width becomes 1440, with bars of 240.
  if (w * AspectHeight <= h * AspectWidth) {
    height = w * AspectHeight / AspectWidth;  // bars above and below
  } else {
    width = h * AspectWidth / AspectHeight;  // bars left and right
  }
  return ViewportRect{static_cast<int>((w - width) / 2), static_cast<int>((h - height) / 2), static_cast<int>(width),
                      static_cast<int>(height)};
}

}  // namespace velokin
