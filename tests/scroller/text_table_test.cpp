/*
 * Checks the scroll text against what the scroller and the font can show: 67 lines, none empty,
 * none over 34 characters, and no character without a glyph except the space. The tests only read
 * the table, so their order does not matter.
 */
#include "scroller/text_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "glyphs/intro_font.h"

namespace velokin {
namespace {

const std::set<int> BlankLines = {1, 12, 26, 28, 42, 45, 50, 53, 59, 67};

TEST(TextTableTest, HoldsSixtySevenLinesNumberedFromOne) {
  EXPECT_EQ(ScrollText.lineCount, 67);
  EXPECT_EQ(ScrollText.lines.size(), 67u);
  // Line n is lines[n - 1]; checking both ends catches a shift by one.
  EXPECT_EQ(ScrollText.Line(1), ScrollText.lines[0]);
  EXPECT_EQ(ScrollText.Line(67), ScrollText.lines[66]);
}

TEST(TextTableTest, BlankLinesAreOneSpaceAndOnlyAtTheirPlaces) {
  for (int n = 1; n <= ScrollText.lineCount; ++n) {
    const std::string_view line = ScrollText.Line(static_cast<uint8_t>(n));
    if (BlankLines.count(n) != 0) {
      EXPECT_EQ(line, " ") << "line " << n;
    } else {
      EXPECT_NE(line.find_first_not_of(' '), std::string_view::npos) << "line " << n << " is blank";
    }
  }
}

TEST(TextTableTest, EveryLineFitsTheBandWithoutBeingCut) {
  for (int n = 1; n <= ScrollText.lineCount; ++n) {
    const std::string_view line = ScrollText.Line(static_cast<uint8_t>(n));
    EXPECT_GE(line.size(), 1u) << "line " << n;
    EXPECT_LE(line.size(), 34u) << "line " << n;
  }
}

TEST(TextTableTest, EveryCharacterIsASpaceOrHasAGlyph) {
  for (int n = 1; n <= ScrollText.lineCount; ++n) {
    const std::string_view line = ScrollText.Line(static_cast<uint8_t>(n));
    for (size_t i = 0; i < line.size(); ++i) {
      const uint8_t c = static_cast<uint8_t>(line[i]);
      // The space has to be allowed separately because the font has no glyph for it and FindGlyph
      // returns null.
      EXPECT_TRUE(c == ' ' || FindGlyph(c) != nullptr)
          << "line " << n << " column " << i << " has undrawable code " << int{c};
    }
  }
}

TEST(TextTableTest, FramesAndRulesStandAtTheirPlaces) {
  std::string frame;
  for (int i = 0; i < 14; ++i) {
    frame += "* ";
  }
  // The trailing space counts: with 27 characters instead of 28, the centred frame would begin one
  // cell further right.
  EXPECT_EQ(ScrollText.Line(2), frame);
  EXPECT_EQ(ScrollText.Line(5), frame);
  EXPECT_EQ(ScrollText.Line(14), "********");
  EXPECT_EQ(ScrollText.Line(27), "*******");
  EXPECT_EQ(ScrollText.Line(30), "*******");
}

TEST(TextTableTest, AddressesAreOnExampleOrg) {
  for (int n = 1; n <= ScrollText.lineCount; ++n) {
    const std::string_view line = ScrollText.Line(static_cast<uint8_t>(n));
    // Either mark is enough to make a line an address; lines with neither pass unchecked.
    const bool address = line.find('@') != std::string_view::npos || line.find("www.") != std::string_view::npos;
    if (address) {
      EXPECT_NE(line.find("example.org"), std::string_view::npos) << "line " << n;
    }
  }
}

}  // namespace
}  // namespace velokin
