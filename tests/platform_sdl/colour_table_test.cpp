// DAC levels to host pixels, and the window bytes through them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/sdl/colour_table.h"

namespace velokin {
namespace {

// Checks two steps on the way from DAC registers to host pixels. BuildColourTable must turn 768
// levels, three per register, into 256 opaque words with red above green above blue, and
// ConvertScreen must send screen bytes through such a table into a buffer with a given pitch. The
// conversion tests fill their tables by hand, so a scaling fault cannot hide or cause a failure
// there. The expected channel byte is level * 255 / 63 rounded to nearest: 0 gives 0, 1 gives 4,
// 21 gives 85 and 63 gives 255.
uint32_t Reference8Bit(int level) { return static_cast<uint32_t>(std::lround(level * 255.0 / 63.0)); }

TEST(BuildColourTable, ScalesAll64LevelsExactlyInEveryChannel) {
  std::array<uint8_t, 768> levels{};
  for (int i = 0; i < 256; ++i) {
    // The three channels run out of step, so swapped channels show up: register 10 holds levels
    // 10, 31 and 53.
    levels[i * 3] = static_cast<uint8_t>(i % 64);             // red runs 0..63
    levels[i * 3 + 1] = static_cast<uint8_t>((i + 21) % 64);  // green offset
    levels[i * 3 + 2] = static_cast<uint8_t>(63 - i % 64);    // blue reversed
  }
  const ColourTable table = BuildColourTable(levels);
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(table[i] >> 24, 0xFFu) << "register " << i << " is opaque";
    EXPECT_EQ((table[i] >> 16) & 0xFF, Reference8Bit(i % 64)) << "register " << i;
    EXPECT_EQ((table[i] >> 8) & 0xFF, Reference8Bit((i + 21) % 64)) << "register " << i;
    EXPECT_EQ(table[i] & 0xFF, Reference8Bit(63 - i % 64)) << "register " << i;
  }
}

TEST(BuildColourTable, EndsAreBlackAndFullWhite) {
  std::array<uint8_t, 768> levels{};
  // Register 255 has its three levels at 255 * 3 = 765 and the two bytes after.
  levels[765] = levels[766] = levels[767] = 63;
  const ColourTable table = BuildColourTable(levels);
  EXPECT_EQ(table[0], 0xFF000000u);
  EXPECT_EQ(table[255], 0xFFFFFFFFu);
}

TEST(ConvertScreen, LooksUpEveryVisibleByteRowByRowAtThePitch) {
  Screen screen{};
  for (uint32_t offset = 0; offset < VisibleBytes; ++offset) {
    // Neighbours differ by 7 and each row starts elsewhere in the cycle (row 1 at 2241 mod 256 =
    // 193), so a lookup shifted by a column or a row fails.
    screen[offset] = static_cast<uint8_t>(offset * 7 + offset / 320);
  }
  ColourTable table{};
  for (uint32_t i = 0; i < 256; ++i) {
    // Every entry is different, and the top byte 0xAB shows that the table's word arrives
    // unchanged, alpha included.
    table[i] = 0xAB000000u | i * 0x010101u;
  }
  constexpr int PitchPixels = 336;  // a texture row with padding
  constexpr uint32_t Untouched = 0x12345678u;
  std::vector<uint32_t> pixels(static_cast<size_t>(PitchPixels) * ScreenHeight, Untouched);
  // The pitch is passed in bytes, 336 * 4 = 1344, while the buffer is indexed in pixels.
  ConvertScreen(screen, table, pixels.data(), PitchPixels * 4);
  for (int y = 0; y < ScreenHeight; ++y) {
    for (int x = 0; x < PitchPixels; ++x) {
      const uint32_t got = pixels[static_cast<size_t>(y) * PitchPixels + x];
      if (x < ScreenWidth) {
        ASSERT_EQ(got, table[screen[y * 320 + x]]) << "pixel " << x << "," << y;
      } else {
        ASSERT_EQ(got, Untouched) << "padding " << x << "," << y;
      }
    }
  }
}

TEST(ConvertScreen, NeverShowsTheHiddenBand) {
  Screen screen{};
  for (uint32_t offset = VisibleBytes; offset < WindowBytes; ++offset) {
    screen[offset] = 9;
  }
  ColourTable table{};
  table[9] = 0xFFFFFFFFu;
  // One pixel more than the picture needs: it must keep its value, which shows that the conversion
  // stops after the visible bytes.
  std::vector<uint32_t> pixels(VisibleBytes + 1, 0xDEADBEEFu);
  ConvertScreen(screen, table, pixels.data(), ScreenWidth * 4);
  for (uint32_t i = 0; i < VisibleBytes; ++i) {
    ASSERT_EQ(pixels[i], 0u) << "pixel " << i;
  }
  EXPECT_EQ(pixels[VisibleBytes], 0xDEADBEEFu);
}

}  // namespace
}  // namespace velokin
