// The window bytes as the window shows them, as plain RGB bytes at a given
// size: for PNG files of what the window shows.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/display_window.h"

namespace velokin {

// width x height pixels of (red, green, blue), rows top to bottom, scaled as
// ScaledPicture scales, coloured through the DAC's 6-bit levels.
std::vector<uint8_t> PictureRgb(const Screen& screen, const std::array<uint8_t, 768>& levels, int width, int height);

}  // namespace velokin
