// DAC levels to host pixels, and the window bytes through them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/picture/colour_table.h"
#include "platform/picture/scaled_picture.h"

namespace velokin {
namespace {

// Checks the table that turns DAC levels into opaque host pixels, then the conversion of window
// bytes through a table. The reference takes levels 0..63 to 0..255 by rounding to the nearest, so
// 21 gives 85 and 63 gives 255. The picture tests set a size with Resize, call Convert into a
// buffer of their own, and compare the pixels with what the table gives for the picture byte each
// one ought to show.
uint32_t Reference8Bit(int level) { return static_cast<uint32_t>(std::lround(level * 255.0 / 63.0)); }

// Each channel runs through the 64 levels four times in its own order, so swapped channels show
// up. Register 0 holds 0, 21, 63 and must come out as 0xFF0055FF.
TEST(BuildColourTable, ScalesAll64LevelsExactlyInEveryChannel) {
  std::array<uint8_t, 768> levels{};
  for (int i = 0; i < 256; ++i) {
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
  // Entries 765 to 767 are the three levels of register 255; the rest stay zero.
  levels[765] = levels[766] = levels[767] = 63;
  const ColourTable table = BuildColourTable(levels);
  EXPECT_EQ(table[0], 0xFF000000u);
  EXPECT_EQ(table[255], 0xFFFFFFFFu);
}

TEST(ScaledPicture, AtPictureSizeLooksUpEveryVisibleByteRowByRowAtThePitch) {
  Screen screen{};
  for (uint32_t offset = 0; offset < VisibleBytes; ++offset) {
    // A row's 320 steps of 7 come to 2240, or 192 modulo 256, so without the row number added
    // every fourth row would be the same and a wrong row could pass.
    screen[offset] = static_cast<uint8_t>(offset * 7 + offset / 320);
  }
  ColourTable table{};
  for (uint32_t i = 0; i < 256; ++i) {
    table[i] = 0xAB000000u | i * 0x010101u;
  }
  constexpr int PitchPixels = 336;  // a texture row with padding
  // Table entries have 0xAB on top, so no converted pixel can equal this.
  constexpr uint32_t Untouched = 0x12345678u;
  std::vector<uint32_t> pixels(static_cast<size_t>(PitchPixels) * ScreenHeight, Untouched);
  ScaledPicture picture;
  picture.Resize(ScreenWidth, ScreenHeight);
  // The pitch is in bytes: 336 pixels of 4 bytes are 1344.
  picture.Convert(screen, table, pixels.data(), PitchPixels * 4);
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

TEST(ScaledPicture, NeverShowsTheHiddenBand) {
  Screen screen{};
  for (uint32_t offset = VisibleBytes; offset < WindowBytes; ++offset) {
    screen[offset] = 9;
  }
  ColourTable table{};
  table[9] = 0xFFFFFFFFu;
  // One pixel more than the visible picture, to catch a write just past its end.
  std::vector<uint32_t> pixels(VisibleBytes + 1, 0xDEADBEEFu);
  ScaledPicture picture;
  picture.Resize(ScreenWidth, ScreenHeight);
  picture.Convert(screen, table, pixels.data(), ScreenWidth * 4);
  for (uint32_t i = 0; i < VisibleBytes; ++i) {
    ASSERT_EQ(pixels[i], 0u) << "pixel " << i;
  }
  EXPECT_EQ(pixels[VisibleBytes], 0xDEADBEEFu);
}

TEST(ScaledPicture, EachShownPixelIsThePicturePixelUnderItsCentre) {
  struct Case {
    int width, height;
  };
  // The default window, a 4:3 fullscreen, an odd size and one smaller than the picture.
  const Case cases[] = {{960, 720}, {1440, 1080}, {487, 365}, {160, 120}};
  Screen screen{};
  for (uint32_t offset = 0; offset < VisibleBytes; ++offset) {
    screen[offset] = static_cast<uint8_t>((offset % 320) ^ (offset / 320 * 3));
  }
  ColourTable table{};
  for (uint32_t i = 0; i < 256; ++i) {
    table[i] = 0xFF000000u | (i * 0x00010203u);
  }
  for (const Case& c : cases) {
    ScaledPicture picture;
    picture.Resize(c.width, c.height);
    std::vector<uint32_t> pixels(static_cast<size_t>(c.width) * c.height);
    picture.Convert(screen, table, pixels.data(), c.width * 4);
    for (int y = 0; y < c.height; ++y) {
      // At 960x720, output row 3 gives 3.5 * 200 / 720 = 0.97, picture row 0, and output row 4
      // gives 1.25, picture row 1.
      const int row = static_cast<int>((y + 0.5) * ScreenHeight / c.height);
      for (int x = 0; x < c.width; ++x) {
        const int column = static_cast<int>((x + 0.5) * ScreenWidth / c.width);
        ASSERT_EQ(pixels[static_cast<size_t>(y) * c.width + x], table[screen[row * 320 + column]])
            << c.width << "x" << c.height << " at " << x << "," << y;
      }
    }
  }
}

TEST(ScaledPicture, ThreeTimesShowsEveryColumnThreeTimesAndRowsThreeOrFourTimes) {
  ScaledPicture picture;
  picture.Resize(960, 720);
  Screen screen{};
  for (int x = 0; x < 320; ++x) {
    // The byte wraps: column 256 holds 0 again, hence the & 255 below.
    screen[static_cast<size_t>(x)] = static_cast<uint8_t>(x);
  }
  ColourTable table{};
  for (uint32_t i = 0; i < 256; ++i) {
    table[i] = i;
  }
  std::vector<uint32_t> pixels(960u * 720u);
  picture.Convert(screen, table, pixels.data(), 960 * 4);
  for (int x = 0; x < 960; ++x) {
    ASSERT_EQ(pixels[static_cast<size_t>(x)], static_cast<uint32_t>((x / 3) & 255)) << x;
  }
  int rowsOfPictureRow0 = 0;
  // Output column 5 shows picture column 1, which is 1 in picture row 0 and 0 in the rows below,
  // so the count ends where picture row 1 begins.
  while (pixels[static_cast<size_t>(rowsOfPictureRow0) * 960 + 5] == 1 && rowsOfPictureRow0 < 720) {
    ++rowsOfPictureRow0;
  }
  EXPECT_TRUE(rowsOfPictureRow0 == 3 || rowsOfPictureRow0 == 4) << rowsOfPictureRow0;
}

}  // namespace
}  // namespace velokin
