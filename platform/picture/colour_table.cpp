/*
 * Packs three consecutive levels into one pixel beneath an alpha of 0xFF, so that drawing needs a
 * single lookup; index 5 takes levels 15, 16 and 17.
 */
#include "platform/picture/colour_table.h"

#include <cstddef>

#include "platform/dac_state.h"

namespace velokin {

ColourTable BuildColourTable(const std::array<uint8_t, 768>& levels) {
  ColourTable table{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    const uint32_t red = DacLevelTo8Bit(levels[i * 3]);
    const uint32_t green = DacLevelTo8Bit(levels[i * 3 + 1]);
    const uint32_t blue = DacLevelTo8Bit(levels[i * 3 + 2]);
    table[i] = 0xFF000000u | (red << 16) | (green << 8) | blue;
  }
  return table;
}

}  // namespace velokin
