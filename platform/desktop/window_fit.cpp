#include "platform/desktop/window_fit.h"

#include <algorithm>
#include <cstdint>

namespace velokin {

WindowPlace FitWindow(int width, int height, const ScreenArea& usable, const FrameSize& frame) {
  const int64_t roomWidth = std::max<int64_t>(int64_t{usable.width} - frame.left - frame.right, 1);
  const int64_t roomHeight = std::max<int64_t>(int64_t{usable.height} - frame.top - frame.bottom, 1);
  int64_t w = width;
  int64_t h = height;
  const bool shrunk = w > roomWidth || h > roomHeight;
  if (shrunk) {
    // The side that runs out of room first sets the scale.
    if (roomWidth * h <= roomHeight * w) {
      h = h * roomWidth / w;
      w = roomWidth;
    } else {
      w = w * roomHeight / h;
      h = roomHeight;
    }
    w = std::max<int64_t>(w, SmallestWindowWidth);
    h = std::max<int64_t>(h, SmallestWindowHeight);
  }
  // Centred with its frame; the frame's top stays on the screen.
  const int64_t x = usable.x + frame.left + std::max<int64_t>((roomWidth - w) / 2, 0);
  const int64_t y = usable.y + frame.top + std::max<int64_t>((roomHeight - h) / 2, 0);
  return WindowPlace{ScreenArea{static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h)},
                     shrunk};
}

}  // namespace velokin
