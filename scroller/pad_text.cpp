// Space padding for the scroller's fixed band of character cells.
#include "scroller/pad_text.h"

namespace velokin {

ShortString<ShortStringCapacity> PadText(std::string_view text, uint8_t width, char mode) {
  ShortString<ShortStringCapacity> result;
  if (mode != 'l' && mode != 'c' && mode != 'r') {
    return result;
  }
  text = text.substr(0, width);
  const size_t missing = width - text.size();
  // Centring puts spaces on behind first, so an odd count leaves the line
  // half a cell left of the middle.
  const size_t front = mode == 'l' ? 0 : mode == 'r' ? missing : missing / 2;
  result.Append(' ', front);
  result.Append(text);
  result.Append(' ', missing - front);
  return result;
}

}  // namespace velokin
