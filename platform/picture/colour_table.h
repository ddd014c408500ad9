// The DAC as host pixels: each palette index looks up its colour in a
// 256-entry table of ready-made 32-bit pixels (ARGB8888, opaque).
#pragma once

#include <array>
#include <cstdint>

#include "platform/display_window.h"

namespace velokin {

using ColourTable = std::array<uint32_t, 256>;

// Every register's three 6-bit levels scaled exactly to 8 bits.
ColourTable BuildColourTable(const std::array<uint8_t, 768>& levels);

}  // namespace velokin
