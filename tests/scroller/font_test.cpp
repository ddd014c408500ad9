/*
 * Pins down the font's glyph table and the routines that draw and restore a single pixel row. The
 * table tests need no screen and compare codes, bitmaps and lookups directly. The drawing tests
 * use a fixture that fills screen and picture with patterns free of the text colour 223. They draw
 * into the screen, then read a row back as a set of lit columns or compare the whole screen with a
 * copy.
 */
#include "scroller/font.h"
#include "glyphs/intro_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>

namespace velokin {
namespace {

using Rows = std::array<uint8_t, 10>;

// A screen and picture of a known, non-zero pattern, so both a drawn pixel
// and a restored one can be told apart from what was there.
struct FontFixture : ::testing::Test {
  // The screen holds 10..16 and the picture 100..110, so the two ranges never meet, and neither
  // contains 223 or 249, the colours the tests draw with.
  FontFixture() {
    for (size_t i = 0; i < screen.size(); ++i) {
      screen[i] = static_cast<uint8_t>(i % 7 + 10);
    }
    for (size_t i = 0; i < background.size(); ++i) {
      background[i] = static_cast<uint8_t>(i % 11 + 100);
    }
    before = screen;
  }

  // Columns of row y (0..319) that hold colour after a draw.
  std::set<int> ColumnsWith(int16_t y, uint8_t colour) const {
    std::set<int> columns;
    for (int16_t x = 0; x < ScreenWidth; ++x) {
      if (GetPixel(screen, x, y) == colour) {
        columns.insert(x);
      }
    }
    return columns;
  }

  Screen screen{};
  Background background{};
  Screen before{};
};

TEST(FontTableTest, EntriesComeInTheirOrder) {
  // The literals are split after \x8E and \x84 because a hex escape takes in every hex digit that
  // follows it, so an adjoining a or 1 would become part of the code. The pieces add up to 28 + 28
  // + 37 = 93 entries.
  const std::string expected =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZ\x99\x8E"
      "abcdefghijklmnopqrstuvwxyz\x94\x84"
      "1234567890+-()<>[],.-_'*~!\"@#$%&/?^\xAB:";
  ASSERT_EQ(expected.size(), FontTable.size());
  for (size_t i = 0; i < FontTable.size(); ++i) {
    // Where char is signed, \x99 reads as -103, so the cast is needed to get 153 and match the
    // unsigned code.
    EXPECT_EQ(FontTable[i].code, static_cast<uint8_t>(expected[i])) << "entry " << i + 1;
  }
}

TEST(FontTableTest, TellingEntriesHoldTheirExactRows) {
  struct Telling {
    const char* name;
    size_t entry;  // counted from 1
    uint8_t code;
    Rows rows;
  };
  // Bit 0 is the leftmost column, so the bitmaps read mirrored in hex: 0x03 in the one half lights
  // the two left columns.
  const Telling cases[] = {
      {"A", 1, 0x41, {0x00, 0x1F, 0x1C, 0x36, 0x36, 0x3E, 0x36, 0x77, 0x00, 0x00}},
      {"g", 35, 0x67, {0x00, 0x00, 0x00, 0x7E, 0x33, 0x33, 0x33, 0x3E, 0x30, 0x1E}},
      {"a umlaut", 56, 0x84, {0x00, 0x12, 0x00, 0x1E, 0x30, 0x3E, 0x33, 0x7E, 0x00, 0x00}},
      {"O umlaut", 27, 0x99, {0x12, 0x1E, 0x33, 0x33, 0x33, 0x33, 0x33, 0x1E, 0x00, 0x00}},
      {"one half", 92, 0xAB, {0x00, 0x03, 0x22, 0x12, 0x7F, 0x44, 0x22, 0x70, 0x00, 0x00}},
      {"low line", 78, 0x5F, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF}},
  };
  for (const Telling& c : cases) {
    const FontGlyph& glyph = FontTable[c.entry - 1];
    EXPECT_EQ(glyph.code, c.code) << c.name;
    EXPECT_EQ(glyph.rows, c.rows) << c.name;
  }
}

TEST(FontTableTest, NinetyTwoCharactersHaveAGlyphAndTheOthersNone) {
  std::set<uint8_t> codes;
  for (const FontGlyph& glyph : FontTable) {
    codes.insert(glyph.code);
  }
  // One fewer than the 93 entries, because the minus sign is listed twice.
  EXPECT_EQ(codes.size(), 92u);
  for (int c = 0; c < 256; ++c) {
    const FontGlyph* glyph = FindGlyph(static_cast<uint8_t>(c));
    EXPECT_EQ(glyph != nullptr, codes.count(static_cast<uint8_t>(c)) != 0) << "code " << c;
  }
  for (const char c : std::string(" ;=\\`{|}")) {
    EXPECT_EQ(FindGlyph(static_cast<uint8_t>(c)), nullptr) << "'" << c << "'";
  }
}

TEST(FontTableTest, LookupTakesTheFirstEntryOfACharacter) {
  // Both minus entries have the same rows, so only the address tells which one the lookup
  // returned. Index 67 is entry 68 and index 76 is entry 77.
  EXPECT_EQ(FindGlyph('-'), &FontTable[67]);
  EXPECT_EQ(FontTable[76].code, '-');
  EXPECT_EQ(FontTable[76].rows, FontTable[67].rows);
  for (size_t i = 0; i < FontTable.size(); ++i) {
    const FontGlyph* found = FindGlyph(FontTable[i].code);
    const auto first = std::find_if(FontTable.begin(), FontTable.end(),
                                    [&](const FontGlyph& g) { return g.code == FontTable[i].code; });
    EXPECT_EQ(found, &*first) << "entry " << i + 1;
  }
}

// Row 0 is never shown and rows 8 and 9 only below the line, so a glyph that
// strays there would lose pixels on screen or collide with the next band.
TEST(FontTableTest, GlyphsKeepToTheirRows) {
  const std::string topRowAllowed = "\x99\x8E#$/";
  const std::string belowLineAllowed = "gjpqy,_Q";
  for (size_t i = 0; i < FontTable.size(); ++i) {
    const FontGlyph& glyph = FontTable[i];
    const char c = static_cast<char>(glyph.code);
    if (topRowAllowed.find(c) == std::string::npos) {
      EXPECT_EQ(glyph.rows[0], 0) << "entry " << i + 1 << " uses row 0";
    }
    if (belowLineAllowed.find(c) == std::string::npos) {
      EXPECT_EQ(glyph.rows[8] | glyph.rows[9], 0) << "entry " << i + 1 << " reaches below the line";
    }
    // Bit 7 would be an eighth column, which is not drawn; only the low line, whose last row is
    // 0xFF, may set it.
    if (c != '_') {
      for (int row = 0; row < 10; ++row) {
        EXPECT_EQ(glyph.rows[row] & 0x80, 0) << "entry " << i + 1 << " row " << row << " sets bit 7";
      }
    }
    const bool visible = std::any_of(glyph.rows.begin() + 1, glyph.rows.end(), [](uint8_t r) { return r != 0; });
    EXPECT_TRUE(visible) << "entry " << i + 1 << " shows nothing";
  }
  // Q is on the below-line list for the sake of row 8 alone, which the loop above cannot tell from
  // row 9.
  EXPECT_EQ(FindGlyph('Q')->rows[9], 0) << "the tail of Q ends in row 8";
}

TEST_F(FontFixture, DrawsOnlyTheSetBitsOfTheRequestedRow) {
  DrawTextRow(screen, 20, 50, 7, 223, "A");
  // Row 7 of A is 77: columns 0-2 and 4-6.
  EXPECT_EQ(ColumnsWith(50, 223), (std::set<int>{20, 21, 22, 24, 25, 26}));
  for (size_t i = 0; i < screen.size(); ++i) {
    if (screen[i] != 223) {
      ASSERT_EQ(screen[i], before[i]) << "offset " << i;
    }
  }
}

TEST_F(FontFixture, CharactersWithoutAGlyphDrawNothingButTakeTheirCell) {
  DrawTextRow(screen, 0, 40, 7, 223, " ;=\\`{|}");
  EXPECT_EQ(screen, before);

  DrawTextRow(screen, 10, 60, 1, 223, "I I");
  DrawTextRow(screen, 10, 61, 1, 223, "I;I");
  // Row 1 of I covers columns 1-4 of its cell.
  const std::set<int> expected = {11, 12, 13, 14, 29, 30, 31, 32};
  EXPECT_EQ(ColumnsWith(60, 223), expected);
  EXPECT_EQ(ColumnsWith(61, 223), expected);
}

TEST_F(FontFixture, EmptyTextDrawsNothing) {
  DrawTextRow(screen, 5, 190, 3, 223, "");
  EXPECT_EQ(screen, before);
}

TEST_F(FontFixture, LowLineShowsSevenPixels) {
  DrawTextRow(screen, 100, 70, 9, 223, "_");
  EXPECT_EQ(ColumnsWith(70, 223), (std::set<int>{100, 101, 102, 103, 104, 105, 106}));
  // The row byte is 0xFF, yet its bit 7, at column 107, must not take the text colour.
  EXPECT_NE(GetPixel(screen, 107, 70), 223);
}

TEST_F(FontFixture, CapitalOUmlautShowsAsOInTheShownRows) {
  Screen withO = screen;
  // Starts at row 1 because the two glyphs differ in row 0, where the umlaut has its dots (0x12).
  for (uint8_t row = 1; row <= 9; ++row) {
    DrawTextRow(screen, 30, static_cast<int16_t>(100 + row), row, 223, "\x99");
    DrawTextRow(withO, 30, static_cast<int16_t>(100 + row), row, 223, "O");
  }
  EXPECT_EQ(screen, withO);
  // Guards against both draws having done nothing, which would also make the screens equal.
  EXPECT_NE(screen, before);
}

TEST_F(FontFixture, DrawingTwiceLooksLikeDrawingOnce) {
  DrawTextRow(screen, 5, 193, 5, 223, "Snow on letters");
  const Screen once = screen;
  DrawTextRow(screen, 5, 193, 5, 223, "Snow on letters");
  EXPECT_EQ(screen, once);
}

TEST_F(FontFixture, CellsPastTheRightEdgeLandInTheNextRow) {
  DrawTextRow(screen, 311, 80, 7, 223, "AA");
  // The second A's cell starts at 320, which is column 0 of row 81.
  EXPECT_EQ(ColumnsWith(80, 223), (std::set<int>{311, 312, 313, 315, 316, 317}));
  EXPECT_EQ(ColumnsWith(81, 223), (std::set<int>{0, 1, 2, 4, 5, 6}));
}

TEST_F(FontFixture, RestoreRowPutsBackTheWholeRowAndNothingElse) {
  for (int16_t x = 0; x < ScreenWidth; ++x) {
    // 249 lies outside the picture's 100..110, so a pixel that was not restored fails the check
    // below.
    PutPixel(screen, x, 189, 249);
  }
  const Screen drawn = screen;
  RestoreRow(screen, background, 189);
  for (int16_t x = 0; x < ScreenWidth; ++x) {
    ASSERT_EQ(GetPixel(screen, x, 189), background[PixelOffset(x, 189)]) << "x " << x;
  }
  for (size_t i = 0; i < screen.size(); ++i) {
    if (i / ScreenWidth != 189) {
      ASSERT_EQ(screen[i], drawn[i]) << "offset " << i;
    }
  }
}

}  // namespace
}  // namespace velokin
