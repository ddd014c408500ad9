// The farewell's block letters: each letter the banner takes, and how a name
// sits over the bar.
#include "greeting/banner.h"

#include <gtest/gtest.h>

#include "driver/farewell.h"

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
    EXPECT_EQ(BuildBanner(std::u32string(1, c)), BuildBanner(std::u32string(1, static_cast<char32_t>(c - 'a' + 'A')))) << c;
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

}  // namespace
}  // namespace velokin
