// The picture copy that effects restore from, and the one addressing rule
// everything draws the display window by.
#pragma once

#include <array>
#include <cstdint>

#include "platform/display_window.h"

namespace velokin {

using Background = std::array<uint8_t, VisibleBytes>;

// (y * 320 + x) mod 65,536 on 16-bit integers, unclipped: x past the right
// edge lands in the next row, y past the bottom in the hidden band. The snow
// relies on this wrap.
inline uint16_t PixelOffset(int16_t x, int16_t y) {
  return static_cast<uint16_t>(static_cast<uint16_t>(y) * 320u + static_cast<uint16_t>(x));
}

inline void PutPixel(Screen& screen, int16_t x, int16_t y, uint8_t colour) { screen[PixelOffset(x, y)] = colour; }

inline uint8_t GetPixel(const Screen& screen, int16_t x, int16_t y) { return screen[PixelOffset(x, y)]; }

// The picture's byte behind a window offset. The Background has no bytes for
// the hidden band; there it reads 0, the band's content after the mode switch,
// so flakes pass through the band and re-enter at the top.
inline uint8_t BackgroundAt(const Background& background, uint16_t offset) {
  return offset < VisibleBytes ? background[offset] : 0;
}

// Bresenham over window offsets, both ends drawn, no clipping. Ties (err = 0)
// take no minor step, so the pixel set depends on the direction drawn. The
// walk stops when the offset equals the end offset, which for an end point
// off the screen can be in another row.
void DrawLine(Screen& screen, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour);

}  // namespace velokin
