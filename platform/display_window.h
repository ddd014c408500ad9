// The display window of the 320x200x256 mode as the machine gives it: 64 KiB
// of palette indices, the first 64,000 shown row by row. The interface hands
// it out and the intro's screen rules address it; neither owns the other.
#pragma once

#include <array>
#include <cstdint>

namespace velokin {

constexpr int ScreenWidth = 320;
constexpr int ScreenHeight = 200;
constexpr uint32_t VisibleBytes = 64000;  // offsets 0..63,999 are shown
constexpr uint32_t WindowBytes = 65536;   // 64,000..65,535: the hidden band

using Screen = std::array<uint8_t, WindowBytes>;
using Palette = std::array<uint8_t, 768>;  // 256 x (red, green, blue), 6-bit levels

}  // namespace velokin
