// Brings a text to a fixed width by spaces, as the scroller centres its lines.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/short_string.h"

namespace velokin {

constexpr size_t ShortStringCapacity = 255;

// mode 'l': text at the left; 'r': at the right; 'c': centred, with the odd
// space behind. The text is cut to width first. Any other mode letter,
// capitals included, gives the empty string.
ShortString<ShortStringCapacity> PadText(std::string_view text, uint8_t width, char mode);

}  // namespace velokin
