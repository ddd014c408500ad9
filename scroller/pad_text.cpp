// Space padding for the scroller's fixed band of character cells.
#include "scroller/pad_text.h"

namespace velokin {

std::string PadText(std::string text, uint8_t width, char mode) {
  if (mode != 'l' && mode != 'c' && mode != 'r') {
    return {};
  }
  if (text.size() > width) {
    text.resize(width);
  }
  const size_t missing = width - text.size();
  switch (mode) {
    case 'l':
      return text + std::string(missing, ' ');
    case 'r':
      return std::string(missing, ' ') + text;
    default:
      // Spaces go on behind first, so an odd count leaves the line half a
      // cell left of the middle.
      return std::string(missing / 2, ' ') + text + std::string(missing - missing / 2, ' ');
  }
}

}  // namespace velokin
