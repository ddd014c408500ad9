// The greeting's letters and pictographs: each within its cell and the rows
// the scroller shows, the composed ones their base and mark, and the intro's
// own font found as before.
#include "glyphs/letters.h"

#include <gtest/gtest.h>

#include <set>

#include "codec/unicode_tables.h"
#include "glyphs/code_page.h"
#include "glyphs/intro_font.h"
#include "glyphs/pictographs.h"

namespace velokin {
namespace {

bool Inked(const GlyphRows& rows, int first, int last) {
  for (int row = first; row <= last; ++row) {
    if (rows[row] != 0) {
      return true;
    }
  }
  return false;
}

bool SameRows(const GlyphRows& a, const GlyphRows& b, int first, int last) {
  for (int row = first; row <= last; ++row) {
    if (a[row] != b[row]) {
      return false;
    }
  }
  return true;
}

bool IntroGlyph(char32_t c) { return c < 0x7F || c == 0xBD; }

// Row 0 is never shown, so every new glyph keeps its marks in rows 1-9 and
// nothing in column 8, which is never drawn.
TEST(Letters, EveryNewGlyphStaysWithinItsCellAndTheRowsShown) {
  std::vector<std::pair<char32_t, GlyphRows>> glyphs;
  for (const LetterGlyph& letter : Letters()) {
    if (!IntroGlyph(letter.character)) {
      glyphs.emplace_back(letter.character, letter.rows);
    }
  }
  for (const char32_t emoji : DrawnEmoji()) {
    glyphs.emplace_back(emoji, *PictographRows(emoji));
  }
  glyphs.emplace_back(NeutralPictographCharacter, NeutralPictograph());
  ASSERT_GT(glyphs.size(), 400u);
  for (const auto& [c, rows] : glyphs) {
    EXPECT_EQ(rows[0], 0) << "U+" << std::hex << uint32_t{c} << " uses the row never shown";
    EXPECT_TRUE(Inked(rows, 1, 9)) << "U+" << std::hex << uint32_t{c} << " is blank";
    for (const uint8_t row : rows) {
      EXPECT_EQ(row & 0x80, 0) << "U+" << std::hex << uint32_t{c};
    }
  }
}

TEST(Letters, AreSortedOnceEachAndFoundByLetterRows) {
  const std::vector<LetterGlyph>& letters = Letters();
  for (size_t i = 1; i < letters.size(); ++i) {
    EXPECT_LT(letters[i - 1].character, letters[i].character);
  }
  for (const LetterGlyph& letter : letters) {
    EXPECT_EQ(LetterRows(letter.character), &letter.rows);
  }
  EXPECT_EQ(LetterRows(' '), nullptr);
  EXPECT_EQ(LetterRows(U'{'), nullptr);
  EXPECT_EQ(LetterRows(0x4E2D), nullptr);
}

// ASCII, and the half, are the intro's own glyphs; its capital umlauts,
// whose dots sit in the row never shown, are drawn anew.
TEST(Letters, TakeTheIntrosOwnGlyphsForAsciiAndTheHalf) {
  for (const FontGlyph& glyph : FontTable) {
    if (glyph.code < 0x7F) {
      ASSERT_NE(LetterRows(glyph.code), nullptr) << glyph.code;
      EXPECT_EQ(*LetterRows(glyph.code), FindGlyph(glyph.code)->rows) << glyph.code;
    }
  }
  EXPECT_EQ(*LetterRows(0xBD), FindGlyph(0xAB)->rows);
  EXPECT_NE(LetterRows(U'Ö')->at(1) | LetterRows(U'Ö')->at(2), 0) << "the dots show";
  EXPECT_EQ(LetterRows(U'Ö')->at(0), 0);
}

// A small letter keeps its shape under a mark above and over one below; a
// capital under a mark above is drawn in rows 3-7 with the mark in rows 1-2.
TEST(Letters, ComposedLettersAreTheirBaseWithTheirMark) {
  struct Case {
    char32_t letter;
    char32_t base;
    int first, last;  // the rows the base keeps
  };
  const Case cases[] = {{U'é', U'e', 3, 9}, {U'ś', U's', 3, 9},  {U'ž', U'z', 3, 9}, {U'ą', U'a', 1, 7},
                        {U'ç', U'c', 1, 7}, {U'ğ', U'g', 3, 9},  {U'ő', U'o', 3, 9}, {U'ά', 0x03B1, 3, 9},
                        {U'й', U'и', 3, 9}, {U'ё', U'e', 3, 9},  {U'Ą', U'A', 1, 7}, {U'Ş', U'S', 1, 7},
                        {U'Ț', U'T', 1, 7}, {U'ї', 0x0131, 3, 9}};
  for (const Case& c : cases) {
    EXPECT_TRUE(SameRows(*LetterRows(c.letter), *LetterRows(c.base), c.first, c.last)) << uint32_t{c.letter};
    EXPECT_FALSE(SameRows(*LetterRows(c.letter), *LetterRows(c.base), 0, 9)) << uint32_t{c.letter} << " shows a mark";
  }
  for (const char32_t capital : std::u32string(U"ÀÉÎÕÜŘŠŽŐŮĞİÆÅΆΏЁЙЇЎ")) {
    const GlyphRows& rows = *LetterRows(capital);
    EXPECT_TRUE(Inked(rows, 1, 2)) << uint32_t{capital} << " shows its mark";
    EXPECT_FALSE(Inked(rows, 8, 9)) << uint32_t{capital};
  }
}

// Letters people mistake for their neighbours at this size.
TEST(Letters, AreToldApartFromTheirNeighbours) {
  const std::pair<char32_t, char32_t> neighbours[] = {
      {U'í', U'f'}, {U'ı', U'i'}, {U'ł', U'l'}, {U'ш', U'щ'}, {U'Ш', U'Щ'}, {U'ц', U'щ'}, {U'з', U'э'},
      {U'З', U'3'}, {U'ö', U'Ö'}, {U'ü', U'Ü'}, {U'í', U'Í'}, {U'č', U'ĉ'}, {U'ğ', U'ǧ'}, {U'ă', U'ǎ'},
      {U'θ', U'Θ'}, {U'ε', U'є'}, {U'×', U'x'}, {U'ø', U'o'}, {U'đ', U'd'}, {U'ő', U'ö'}, {U'ş', U'ș'}};
  for (const auto& [a, b] : neighbours) {
    const GlyphRows* first = LetterRows(a);
    const GlyphRows* second = LetterRows(b);
    ASSERT_NE(first, nullptr) << uint32_t{a};
    if (second != nullptr) {
      EXPECT_FALSE(SameRows(*first, *second, 1, 9)) << uint32_t{a} << " and " << uint32_t{b};
    }
  }
}

TEST(Pictographs, AreDrawnOnceEachApartFromTheNeutralOne) {
  std::set<GlyphRows> seen;
  for (const char32_t emoji : DrawnEmoji()) {
    EXPECT_NE(*PictographRows(emoji), NeutralPictograph()) << uint32_t{emoji};
    seen.insert(*PictographRows(emoji));
  }
  EXPECT_GE(seen.size(), 26u) << "a heart, a star and a snowman may share their picture; the rest differ";
  EXPECT_EQ(PictographRows(0x1F600 + 0x10), nullptr);
  EXPECT_EQ(PictographRows(NeutralPictographCharacter), nullptr);
}

TEST(CodePages, TheIntrosIsCodePage437WithItsFont) {
  const CodePage& page = IntroCodePage();
  EXPECT_EQ(page.texts[0x84], U"ä");
  EXPECT_EQ(page.texts[0xDB], U"\u2588");
  for (int code = 0; code < 256; ++code) {
    const FontGlyph* glyph = FindGlyph(static_cast<uint8_t>(code));
    EXPECT_EQ(page.glyphs[code], glyph != nullptr ? &glyph->rows : nullptr) << code;
  }
}

}  // namespace
}  // namespace velokin
