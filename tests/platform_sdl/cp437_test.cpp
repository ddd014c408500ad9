// Code page 437 and Unicode.
#include <gtest/gtest.h>

#include <set>

#include "platform/sdl/cp437.h"

namespace velokin {
namespace {

// Checks the mapping between code page 437 and Unicode in both directions, and the UTF-8 encoder
// beside it. The helper chains Cp437ToUnicode and AppendUtf8, so the first test compares both the
// code point and its bytes for each sample. The later tests go through whole ranges of codes and
// then through each encoded length.
std::string Utf8Of(uint8_t code) {
  std::string out;
  AppendUtf8(Cp437ToUnicode(code), out);
  return out;
}

TEST(Cp437ToUnicode, GlyphsOfTheBannerAndTheUmlauts) {
  struct Case {
    uint8_t code;
    char32_t unicode;
    const char* utf8;
  };
  const Case cases[] = {
      {0xDB, 0x2588, "\xE2\x96\x88"},  // full block
      {0xDC, 0x2584, "\xE2\x96\x84"},  // lower half block
      {0xDF, 0x2580, "\xE2\x96\x80"},  // upper half block
      {0x84, 0x00E4, "\xC3\xA4"},      // ä
      {0x94, 0x00F6, "\xC3\xB6"},      // ö
      {0x99, 0x00D6, "\xC3\x96"},      // Ö
      {0x8E, 0x00C4, "\xC3\x84"},      // Ä
      {0x20, 0x0020, " "},
      {0x41, 0x0041, "A"},
      {0x01, 0x263A, "\xE2\x98\xBA"},  // smiley
      {0x7F, 0x2302, "\xE2\x8C\x82"},  // house
      {0xFF, 0x00A0, "\xC2\xA0"},      // no-break space
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp437ToUnicode(c.code), c.unicode) << int(c.code);
    EXPECT_EQ(Utf8Of(c.code), c.utf8) << int(c.code);
  }
}

TEST(Cp437ToUnicode, EveryCodeHasItsOwnPrintableCharacter) {
  std::set<char32_t> seen;
  // Code 0 is left out because it maps to a space, as 0x20 does, and would count as a repeat.
  for (int code = 1; code < 256; ++code) {
    const char32_t unicode = Cp437ToUnicode(static_cast<uint8_t>(code));
    EXPECT_GE(unicode, 0x20u) << code;
    EXPECT_TRUE(seen.insert(unicode).second) << "code " << code << " repeats U+" << std::hex << unicode;
  }
  EXPECT_EQ(Cp437ToUnicode(0), U' ');  // shown blank
}

TEST(UnicodeToCp437, RoundTripsEveryTypableCode) {
  // The reverse mapping is not a full inverse: code 1 maps to 0x263A, which UnicodeToCp437
  // refuses, so the round trip starts at 0x20.
  for (int code = 0x20; code < 256; ++code) {
    const auto back = UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(code)));
    ASSERT_TRUE(back.has_value()) << code;
    EXPECT_EQ(*back, code);
  }
  EXPECT_FALSE(UnicodeToCp437(0x263A).has_value());  // a picture of a control code: not typed
  EXPECT_FALSE(UnicodeToCp437(0x20AC).has_value());  // euro
}

TEST(AppendUtf8, EncodesEachLength) {
  // One string collects the one-, two-, three- and four-byte forms, so this also fails if
  // AppendUtf8 replaces what is there instead of adding to it.
  std::string out;
  AppendUtf8(U'A', out);
  AppendUtf8(0x00E9, out);
  AppendUtf8(0x2588, out);
  AppendUtf8(0x1F384, out);
  EXPECT_EQ(out, "A\xC3\xA9\xE2\x96\x88\xF0\x9F\x8E\x84");
}

}  // namespace
}  // namespace velokin
