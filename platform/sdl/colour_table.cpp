/*
 * Packs DAC levels into 32-bit pixels, then draws the screen by using each of its bytes as an
 * index into that table.
 */
#include "platform/sdl/colour_table.h"

#include <cstddef>

#include "platform/dac_state.h"

namespace velokin {

ColourTable BuildColourTable(const std::array<uint8_t, 768>& levels) {
  ColourTable table{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    const uint32_t red = DacLevelTo8Bit(levels[i * 3]);
    const uint32_t green = DacLevelTo8Bit(levels[i * 3 + 1]);
    const uint32_t blue = DacLevelTo8Bit(levels[i * 3 + 2]);
    // Alpha is always full; red 255, green 0 and blue 0 give 0xFFFF0000.
    table[i] = 0xFF000000u | (red << 16) | (green << 8) | blue;
  }
  return table;
}

void ConvertScreen(const Screen& screen, const ColourTable& table, uint32_t* pixels, int pitchBytes) {
  const uint8_t* source = screen.data();
  auto* row = reinterpret_cast<uint8_t*>(pixels);
  for (int y = 0; y < ScreenHeight; ++y) {
    auto* out = reinterpret_cast<uint32_t*>(row);
    for (int x = 0; x < ScreenWidth; ++x) {
      out[x] = table[source[x]];
    }
    source += ScreenWidth;
    // The pitch counts bytes and may exceed 1,280, hence the byte pointer.
    row += pitchBytes;
  }
}

}  // namespace velokin
