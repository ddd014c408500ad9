/*
 * Checks a text page as a grid of cells, each with a character and an attribute, that Write fills
 * from the cursor on. Row gathers the characters of one line so that the tests can compare
 * stretches of text. Each test has a page of its own, while within a test the cursor carries over
 * from one Write to the next.
 */
#include "platform/services/text_page.h"

#include <gtest/gtest.h>

#include <string>

namespace velokin {
namespace {

std::string Row(const TextPage& page, int row) {
  std::string text;
  for (int column = 0; column < TextColumns; ++column) {
    text += static_cast<char>(page.At(column, row).character);
  }
  return text;
}

TEST(TextPage, LinesEndWithCarriageReturnAndLineFeedAndKeepTheirAttribute) {
  TextPage page;
  page.Write("\xDB\xDC\xDF", 0x0E);
  page.Write("\r\n", 0x0E);
  page.Write("bye", 0x0C);
  EXPECT_EQ(Row(page, 0).substr(0, 4), "\xDB\xDC\xDF ");
  EXPECT_EQ(page.At(0, 0).attribute, 0x0E);
  EXPECT_EQ(page.At(3, 0).attribute, TextModeAttribute);  // untouched cells keep the cleared colours
  EXPECT_EQ(Row(page, 1).substr(0, 3), "bye");
  EXPECT_EQ(page.At(2, 1).attribute, 0x0C);
  EXPECT_EQ(page.CursorColumn(), 3);
  EXPECT_EQ(page.CursorRow(), 1);
}

TEST(TextPage, ALineFeedAloneAlsoReturnsToTheFirstColumn) {
  TextPage page;
  page.Write("Runtime error 002 at 0002:0020.\n", TextModeAttribute);
  EXPECT_EQ(page.CursorColumn(), 0);
  EXPECT_EQ(page.CursorRow(), 1);
}

TEST(TextPage, WritingWrapsAtTheRightEdgeAndScrollsAtTheBottom) {
  TextPage page;
  page.Write(std::string(TextColumns, 'a') + "b", 0x07);
  EXPECT_EQ(page.At(0, 1).character, 'b');
  // The cursor starts on row 1, so TextRows line feeds lead two rows past the last one.
  for (int i = 0; i < TextRows; ++i) {
    page.Write("\n", 0x07);
  }
  // Two rows have scrolled off: "b" went up with its row and then away.
  EXPECT_EQ(Row(page, 0), std::string(TextColumns, ' '));
  EXPECT_EQ(page.CursorRow(), TextRows - 1);
  page.Clear();
  EXPECT_EQ(page.CursorRow(), 0);
  EXPECT_EQ(page.At(0, 0).character, ' ');
}

}  // namespace
}  // namespace velokin
