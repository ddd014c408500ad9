// The farewell's block letters: each letter the banner takes, and how a name
// sits over the bar.
#include "greeting/banner.h"

#include <gtest/gtest.h>

#include "driver/farewell.h"
#include "glyphs/letters.h"

namespace velokin {
namespace {

const std::string Marks = " &-!.,'?+:";
const std::string Capitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

TEST(Banner, TakesCapitalsDigitsAndAFewMarksAndSmallLettersAsCapitals) {
  std::string taken;
  for (int c = 1; c < 128; ++c) {
    if (BannerHasLetter(static_cast<char32_t>(c)) && !(c >= 'a' && c <= 'z')) {
      taken += static_cast<char>(c);
    }
  }
  std::string expected = Capitals + Marks;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(taken, expected);
  for (char c = 'a'; c <= 'z'; ++c) {
    const auto capital = static_cast<char32_t>(c - 'a' + 'A');
    EXPECT_EQ(BuildBanner(std::u32string(1, c)), BuildBanner(std::u32string(1, capital))) << c;
  }
}

// Each letter alone: six rows of the four block cells within the bar's
// columns 3-72, over the built-in bar, every line 73 cells.
TEST(Banner, EveryLetterIsDrawnInHalfBlocksOverTheBar) {
  for (const char c : Capitals + Marks) {
    const std::vector<std::string> lines = BuildBanner(std::u32string(1, c));
    ASSERT_EQ(lines.size(), 8u) << c;
    bool inked = false;
    for (size_t row = 0; row < 6; ++row) {
      ASSERT_EQ(lines[row].size(), 73u) << c;
      for (size_t column = 1; column <= 73; ++column) {
        const char cell = lines[row][column - 1];
        ASSERT_TRUE(cell == ' ' || cell == '\xDB' || cell == '\xDC' || cell == '\xDF') << c << " row " << row;
        if (cell != ' ') {
          inked = true;
          EXPECT_TRUE(column >= 3 && column <= 72) << c << " column " << column;
        }
      }
    }
    EXPECT_EQ(inked, c != ' ') << c;
    EXPECT_EQ(lines[6], FarewellBanner[6]);
    EXPECT_EQ(lines[7], FarewellBanner[7]);
  }
}

TEST(Banner, EightWideLettersFillTheBarAndANameIsCentred) {
  EXPECT_EQ(BannerWidth(U"WWWWWWWW"), BannerColumns);
  const std::vector<std::string> full = BuildBanner(U"WWWWWWWW");
  EXPECT_EQ(full[0].substr(0, 3), "  \xDB");
  EXPECT_EQ(full[0].substr(70), "\xDB\xDB ");
  EXPECT_EQ(BannerWidth(U"ANNA"), 34u);
  const std::string top = BuildBanner(U"ANNA")[1];
  EXPECT_EQ(top.find_first_not_of(' '), 2u + 18u);
  EXPECT_EQ(top.find_last_not_of(' '), 2u + 18u + 33u);
}

// Every capital of the font, alone: its lines 73 cells of the four block
// cells within the bar's columns, a row for its mark above or below when it
// has one, then the bar.
TEST(Banner, EveryCapitalOfTheFontIsDrawnWithItsMarkInItsOwnRow) {
  size_t drawn = 0;
  for (const LetterGlyph& letter : Letters()) {
    if (!BannerHasLetter(letter.character) || letter.character < 0x80) {
      continue;
    }
    ++drawn;
    const std::vector<std::string> lines = BuildBanner(std::u32string(1, letter.character));
    ASSERT_GE(lines.size(), 8u);
    ASSERT_LE(lines.size(), 9u) << "U+" << std::hex << uint32_t{letter.character} << ": one mark a letter";
    for (const std::string& line : lines) {
      ASSERT_EQ(line.size(), 73u);
      for (size_t column = 1; column <= 73; ++column) {
        const char cell = line[column - 1];
        ASSERT_TRUE(cell == ' ' || cell == '\xDB' || cell == '\xDC' || cell == '\xDF');
        EXPECT_TRUE(cell == ' ' || (column >= 3 && column <= 72) || &line >= &lines[lines.size() - 2]);
      }
    }
    EXPECT_EQ(lines[lines.size() - 2], FarewellBanner[6]);
  }
  EXPECT_GT(drawn, 150u);
}

TEST(Banner, SignsInTheFontsScripts) {
  struct Case {
    std::u32string name;
    size_t lines;
    std::u32string sameAs;  // a name of other letters drawn the same; empty: none
  };
  const Case cases[] = {
      {U"JÖRG", 9, U""}, {U"jörg", 9, U"JÖRG"}, {U"ŁUKASZ", 8, U""},       {U"ΕΛΕΝΗ", 8, U""},  {U"Ελένη", 9, U"ΕΛΈΝΗ"},
      {U"ОЛЯ", 8, U""},  {U"Şükrü", 10, U""},   {U"Straße", 8, U"STRAẞE"}, {U"ОКА", 8, U"OKA"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> lines = BuildBanner(c.name);
    EXPECT_EQ(lines.size(), c.lines);
    if (!c.sameAs.empty()) {
      EXPECT_EQ(lines, BuildBanner(c.sameAs));
    }
  }
  const std::vector<std::string> jorg = BuildBanner(U"JÖRG");
  // J from column 20 (counted from 0), the O from 29: its two dots in 31 and 33.
  EXPECT_EQ(jorg[0].find_first_not_of(' '), 31u) << "the dots stand over the O only";
  EXPECT_EQ(jorg[0].find_last_not_of(' '), 33u);
  EXPECT_NE(BuildBanner(U"ŁUKASZ"), BuildBanner(U"LUKASZ"));
}

}  // namespace
}  // namespace velokin
