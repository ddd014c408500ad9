// The code page 437 letters added for greetings: drawn by the rules of the
// intro's own glyphs, found only after its table.
#include <gtest/gtest.h>

#include <set>

#include "scroller/font.h"

namespace velokin {
namespace {

using Rows = std::array<uint8_t, 10>;

Rows RowsOf(uint8_t code) { return GlyphFor(code)->rows; }

// Rows first..last of two glyphs.
bool SameRows(uint8_t a, uint8_t b, int first, int last) {
  for (int row = first; row <= last; ++row) {
    if (RowsOf(a)[row] != RowsOf(b)[row]) {
      return false;
    }
  }
  return true;
}

TEST(AddedLetters, AreFoundAfterTheTableAndOnlyForNewCodes) {
  std::set<uint8_t> codes;
  for (const FontGlyph& glyph : AddedLetters) {
    EXPECT_EQ(FindGlyph(glyph.code), nullptr) << "code " << int(glyph.code) << " is the table's already";
    EXPECT_EQ(GlyphFor(glyph.code), &glyph);
    codes.insert(glyph.code);
  }
  EXPECT_EQ(codes.size(), AddedLetters.size());
  for (const FontGlyph& glyph : FontTable) {
    EXPECT_EQ(GlyphFor(glyph.code), FindGlyph(glyph.code));
  }
  for (const char c : std::string(" ;=\\`{|}")) {
    EXPECT_EQ(GlyphFor(static_cast<uint8_t>(c)), nullptr) << c;
  }
}

// An accented small letter is its base letter with the mark in rows 1-2; a
// capital is its base capital in every shown row, its mark in row 0 as the
// umlauts of the intro's own capitals.
TEST(AddedLetters, AreTheirBaseLettersWithTheirMarks) {
  struct Base {
    uint8_t code;
    char base;
  };
  const Base smalls[] = {{0x81, 'u'}, {0x82, 'e'}, {0x83, 'a'}, {0x85, 'a'}, {0x86, 'a'}, {0x88, 'e'},
                         {0x89, 'e'}, {0x8A, 'e'}, {0x93, 'o'}, {0x95, 'o'}, {0x96, 'u'}, {0x97, 'u'},
                         {0x98, 'y'}, {0xA0, 'a'}, {0xA2, 'o'}, {0xA3, 'u'}, {0xA4, 'n'}};
  for (const Base& b : smalls) {
    EXPECT_TRUE(SameRows(b.code, static_cast<uint8_t>(b.base), 3, 9)) << int(b.code);
    EXPECT_NE(RowsOf(b.code)[1] | RowsOf(b.code)[2], 0) << int(b.code) << " shows its mark";
    EXPECT_EQ(RowsOf(b.code)[0], 0) << int(b.code);
  }
  const Base capitals[] = {{0x8F, 'A'}, {0x90, 'E'}, {0x9A, 'U'}, {0xA5, 'N'}};
  for (const Base& b : capitals) {
    EXPECT_TRUE(SameRows(b.code, static_cast<uint8_t>(b.base), 1, 9)) << int(b.code);
    EXPECT_NE(RowsOf(b.code)[0], 0) << int(b.code) << " keeps its mark in the row never shown";
  }
  EXPECT_TRUE(SameRows(0x80, 'C', 1, 7)) << "C cedilla";
  EXPECT_NE(RowsOf(0x80)[8], 0);
  EXPECT_TRUE(SameRows(0x87, 'c', 3, 7)) << "c cedilla";
  EXPECT_NE(RowsOf(0x87)[8], 0);
}

TEST(AddedLetters, KeepToTheFontsRows) {
  const std::set<uint8_t> belowTheLine = {0x80, 0x87, 0x98};
  for (const FontGlyph& glyph : AddedLetters) {
    for (const uint8_t row : glyph.rows) {
      EXPECT_EQ(row & 0x80, 0) << int(glyph.code);
    }
    if (belowTheLine.count(glyph.code) == 0) {
      EXPECT_EQ(glyph.rows[8] | glyph.rows[9], 0) << int(glyph.code) << " reaches below the line";
    }
    bool shown = false;
    for (int row = 1; row < 10; ++row) {
      shown = shown || glyph.rows[row] != 0;
    }
    EXPECT_TRUE(shown) << int(glyph.code);
  }
}

}  // namespace
}  // namespace velokin
