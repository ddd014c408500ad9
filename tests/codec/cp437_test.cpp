// Code page 437 and Unicode.
#include <gtest/gtest.h>

#include <set>

#include "codec/cp437.h"

namespace velokin {
namespace {

TEST(Cp437ToUnicode, GlyphsOfTheBannerAndTheUmlauts) {
  struct Case {
    uint8_t code;
    char32_t unicode;
  };
  const Case cases[] = {
      {0xDB, 0x2588},                                  // full block
      {0xDC, 0x2584},                                  // lower half block
      {0xDF, 0x2580},                                  // upper half block
      {0x84, 0x00E4},                                  // ä
      {0x94, 0x00F6},                                  // ö
      {0x99, 0x00D6},                                  // Ö
      {0x8E, 0x00C4},                                  // Ä
      {0x20, 0x0020}, {0x41, 0x0041}, {0x01, 0x263A},  // smiley
      {0x7F, 0x2302},                                  // house
      {0xFF, 0x00A0},                                  // no-break space
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp437ToUnicode(c.code), c.unicode) << int(c.code);
  }
}

TEST(Cp437ToUnicode, EveryCodeHasItsOwnPrintableCharacter) {
  std::set<char32_t> seen;
  for (int code = 1; code < 256; ++code) {
    const char32_t unicode = Cp437ToUnicode(static_cast<uint8_t>(code));
    EXPECT_GE(unicode, 0x20u) << code;
    EXPECT_TRUE(seen.insert(unicode).second) << "code " << code << " repeats U+" << std::hex << unicode;
  }
  EXPECT_EQ(Cp437ToUnicode(0), U' ');  // shown blank
}

TEST(UnicodeToCp437, RoundTripsEveryTypableCode) {
  for (int code = 0x20; code < 256; ++code) {
    const auto back = UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(code)));
    ASSERT_TRUE(back.has_value()) << code;
    EXPECT_EQ(*back, code);
  }
  EXPECT_FALSE(UnicodeToCp437(0x263A).has_value());  // a picture of a control code: not typed
  EXPECT_FALSE(UnicodeToCp437(0x20AC).has_value());  // euro
}

}  // namespace
}  // namespace velokin
