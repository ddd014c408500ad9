// The writer's run-length codes must decode, by our loader, to exactly the
// rows written, with no run passing a row end.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "screen/pcx.h"
#include "tools/picture/pcx_writer.h"

namespace velokin {
namespace {

// One row pattern: pixel gives the colour at column x, and name marks the case in failure
// messages.
struct RowCase {
  std::string name;
  std::function<uint8_t(int x)> pixel;
};

// Built on the first call and kept, so the returned reference stays valid for both tests that walk
// the table. The lengths sit around 63, the most one run code can hold: 64 needs a second code,
// and 127 is two full runs and one pixel. Values from 192 up matter because a lone one would read
// as a run code.
const std::vector<RowCase>& RowCases() {
  static const std::vector<RowCase> cases = {
      {"all one low value", [](int) { return uint8_t{7}; }},
      {"all one value above 191", [](int) { return uint8_t{200}; }},
      {"alternating low values", [](int x) { return static_cast<uint8_t>(x % 2 ? 5 : 6); }},
      {"alternating values above 191", [](int x) { return static_cast<uint8_t>(x % 2 ? 192 : 255); }},
      {"every value once", [](int x) { return static_cast<uint8_t>(x % 256); }},
      {"run of 63 then others", [](int x) { return static_cast<uint8_t>(x < 63 ? 9 : x % 3); }},
      {"run of 64 then others", [](int x) { return static_cast<uint8_t>(x < 64 ? 9 : x % 3); }},
      {"run of 63 above 191", [](int x) { return static_cast<uint8_t>(x < 63 ? 250 : 1); }},
      {"run of 64 above 191", [](int x) { return static_cast<uint8_t>(x < 64 ? 250 : 1); }},
      {"run of 127", [](int x) { return static_cast<uint8_t>(x < 127 ? 3 : 4); }},
      {"lone 191 and 192", [](int x) { return static_cast<uint8_t>(x == 10   ? 191
                                                                   : x == 11 ? 192
                                                                             : 0); }},
      {"run ending at the row end", [](int x) { return static_cast<uint8_t>(x < 300 ? 1 : 2); }},
      {"pairs", [](int x) { return static_cast<uint8_t>((x / 2) % 2 ? 193 : 17); }},
  };
  return cases;
}

std::vector<uint8_t> RowOf(const RowCase& rowCase) {
  std::vector<uint8_t> row(ScreenWidth);
  for (int x = 0; x < ScreenWidth; ++x) {
    row[static_cast<size_t>(x)] = rowCase.pixel(x);
  }
  return row;
}

TEST(PcxWriter, EachRowsCodesCoverExactlyItsPixels) {
  for (const RowCase& rowCase : RowCases()) {
    const std::vector<uint8_t> row = RowOf(rowCase);
    const std::vector<uint8_t> codes = EncodePcxRow(row.data(), ScreenWidth);
    std::vector<uint8_t> decoded;
    // Steps by code, not by byte: a byte at or above the flag carries a count in its low six bits
    // and the value follows, so 193, 200 is one pixel of 200. A lower byte is a pixel itself.
    for (size_t pos = 0; pos < codes.size();) {
      if (codes[pos] >= PcxRunFlag) {
        // Stops the test before the read of the value byte could pass the end of the codes.
        ASSERT_LT(pos + 1, codes.size()) << rowCase.name;
        // A count of 0 adds no pixels, so the comparison of whole rows below would not notice it.
        EXPECT_GT(codes[pos] & PcxMaxRunPixels, 0) << rowCase.name << ": empty run";
        decoded.insert(decoded.end(), codes[pos] & PcxMaxRunPixels, codes[pos + 1]);
        pos += 2;
      } else {
        decoded.push_back(codes[pos]);
        pos += 1;
      }
      EXPECT_LE(decoded.size(), row.size()) << rowCase.name << ": a run passes the row end";
    }
    EXPECT_EQ(decoded, row) << rowCase.name;
  }
}

TEST(PcxWriter, PictureOfTableRowsRoundTripsThroughOurLoader) {
  std::vector<uint8_t> pixels(static_cast<size_t>(ScreenWidth) * ScreenHeight);
  const std::vector<RowCase>& cases = RowCases();
  for (int y = 0; y < ScreenHeight; ++y) {
    // Row y takes pattern y modulo the table size, so the patterns repeat down the picture and
    // each borders on a different one.
    const std::vector<uint8_t> row = RowOf(cases[static_cast<size_t>(y) % cases.size()]);
    std::copy(row.begin(), row.end(), pixels.begin() + y * ScreenWidth);
  }
  PaletteRgb8 palette{};
  for (size_t i = 0; i < palette.size(); ++i) {
    // Multiples of four lose nothing when the loader drops to six bits: byte 63 holds 252 and
    // loads as 63, and byte 64 starts again at 0.
    palette[i] = static_cast<uint8_t>((i * 4) % 256);
  }
  const std::vector<uint8_t> file = EncodePcx(pixels.data(), ScreenWidth, ScreenHeight, palette);

  Screen screen{};
  Palette loaded{};
  // The loader is given only what follows the header, so this test says nothing about the header's
  // fields.
  DecodePcxData(file.data() + PcxFileHeaderBytes, file.size() - PcxFileHeaderBytes, loaded, screen);

  for (int y = 0; y < ScreenHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      ASSERT_EQ(screen[static_cast<size_t>(y * ScreenWidth + x)], pixels[static_cast<size_t>(y * ScreenWidth + x)])
          << cases[static_cast<size_t>(y) % cases.size()].name << " at x " << x << ", row " << y;
    }
  }
  for (size_t i = 0; i < palette.size(); ++i) {
    EXPECT_EQ(loaded[i], palette[i] >> 2) << "palette byte " << i;
  }
}

TEST(PcxWriter, LonePixelAbove191IsCodedAsARunOfOne) {
  // Written plainly, 200 would be taken for a run of 8 (200 & 63). It goes out as 193, a run of
  // one, then 200, while 5 stands for itself.
  const uint8_t row[2] = {200, 5};
  EXPECT_EQ(EncodePcxRow(row, 2), (std::vector<uint8_t>{193, 200, 5}));
}

TEST(PcxWriter, FileEndsWithMarkerAndPalette) {
  const std::vector<uint8_t> pixels(4 * 2, 3);
  PaletteRgb8 palette{};
  // The last palette byte is set apart from the zeros so that the check of the file's final byte
  // can tell it is there.
  palette[767] = 252;
  const std::vector<uint8_t> file = EncodePcx(pixels.data(), 4, 2, palette);
  ASSERT_EQ(file.size(), PcxFileHeaderBytes + 2 * 2 + 1 + 768);  // one run per row
  // The marker stands just before the 768 palette bytes, thus 769 from the end.
  EXPECT_EQ(file[file.size() - 769], PcxPaletteMarker);
  EXPECT_EQ(file.back(), 252);
}

}  // namespace
}  // namespace velokin
