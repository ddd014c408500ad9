// Brings a text to a fixed width by spaces, as the scroller centres its lines.
#pragma once

#include <cstdint>
#include <string>

namespace velokin {

// mode 'l': text at the left; 'r': at the right; 'c': centred, with the odd
// space behind. The text is cut to width first. Any other mode letter,
// capitals included, gives the empty string.
std::string PadText(std::string text, uint8_t width, char mode);

}  // namespace velokin
