/*
 * Paints a fixed scene and packs it as a PCX file: a zeroed 128-byte header, run-coded rows, a
 * marker byte and a 768-byte palette.
 */
#include "tests/support/test_picture.h"

#include <cstddef>

namespace velokin {

Screen TestPicturePixels() {
  Screen pixels{};
  for (int y = 0; y < ScreenHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      // One value per four rows: y 0 gives 10, y 159 gives 49. Later checks override earlier ones,
      // so row 186 ends as 140, not 200.
      uint8_t colour = static_cast<uint8_t>(10 + y / 4);  // air
      if (y == 100 && x >= 40 && x < 140) {
        colour = 180;  // a ledge
      }
      if (y >= 160) {
        colour = 200;  // ground
      }
      if (y >= 186) {
        colour = 140;  // the bottom band
      }
      pixels[static_cast<size_t>(y) * ScreenWidth + x] = colour;
    }
  }
  return pixels;
}

std::vector<uint8_t> EncodeTestPcx(const Screen& pixels, uint8_t paletteLevel) {
  // Runs of up to 63 within a row, every value coded as a run.
  std::vector<uint8_t> packed(128, 0);
  for (uint32_t row = 0; row < ScreenHeight; ++row) {
    uint32_t x = 0;
    while (x < ScreenWidth) {
      const uint8_t value = pixels[row * ScreenWidth + x];
      uint32_t count = 1;
      while (x + count < ScreenWidth && count < 63 && pixels[row * ScreenWidth + x + count] == value) {
        ++count;
      }
      // The top two bits mark a run and the low six hold its length, hence the limit of 63; 40
      // equal pixels give 232, then the value.
      packed.push_back(static_cast<uint8_t>(192 + count));
      packed.push_back(value);
      x += count;
    }
  }
  packed.push_back(12);
  for (int i = 0; i < 768; ++i) {
    packed.push_back(paletteLevel);
  }
  return packed;
}

std::vector<uint8_t> TestPictureFile() { return EncodeTestPcx(TestPicturePixels(), 200); }

}  // namespace velokin
