// Integer line walk over the 64 KiB window.
#include "screen/screen.h"

namespace velokin {

void DrawLine(Screen& screen, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour) {
  uint16_t dx;
  uint16_t dy;
  uint16_t sx;
  uint16_t sy;
  if (x1 < x2) {
    dx = static_cast<uint16_t>(x2 - x1);
    sx = 1;
  } else {
    dx = static_cast<uint16_t>(x1 - x2);
    sx = static_cast<uint16_t>(-1);
  }
  if (y1 < y2) {
    dy = static_cast<uint16_t>(y2 - y1);
    sy = 320;
  } else {
    dy = static_cast<uint16_t>(y1 - y2);
    sy = static_cast<uint16_t>(-320);
  }
  uint16_t off = PixelOffset(x1, y1);
  const uint16_t end = PixelOffset(x2, y2);

  // The major axis steps every pixel, the minor one when err turns positive;
  // err is 16-bit signed like the rest of the walk.
  const bool xMajor = dy < dx;
  const uint16_t major = xMajor ? dx : dy;
  const uint16_t minor = xMajor ? dy : dx;
  const uint16_t majorStep = xMajor ? sx : sy;
  const uint16_t minorStep = xMajor ? sy : sx;
  auto err = static_cast<int16_t>(2 * minor - major);
  for (;;) {
    screen[off] = colour;
    if (off == end) {
      return;
    }
    off = static_cast<uint16_t>(off + majorStep);
    if (err > 0) {
      off = static_cast<uint16_t>(off + minorStep);
      err = static_cast<int16_t>(err + 2 * minor - 2 * major);
    } else {
      err = static_cast<int16_t>(err + 2 * minor);
    }
  }
}

}  // namespace velokin
