// The line that tells what the farewell in the window waits for.
#include <gtest/gtest.h>

#include <string>

#include "platform/desktop/close_hint.h"

namespace velokin {
namespace {

std::string Row(const TextPage& page, int row) {
  std::string text;
  for (int column = 0; column < TextColumns; ++column) {
    text += static_cast<char>(page.At(column, row).character);
  }
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(WithCloseHint, PutsTheHintOnTheBottomRowAndLeavesTheFarewellWhereItIs) {
  struct Case {
    std::string written;
    int farewellRow;  // where "bye" is afterwards
  };
  const Case cases[] = {
      {"bye\r\n", 0},                       // a farewell's usual end
      {"bye", 0},                           // no line end after it
      {"bye" + std::string(23, '\n'), 0},   // ends on the last row but one
      {std::string(24, '\n') + "bye", 23},  // on the bottom row: it moves up
      {"bye" + std::string(24, '\n'), -1},  // the cursor on the bottom row: a row scrolls off
  };
  for (const Case& c : cases) {
    TextPage page;
    page.Write(c.written, 0x0E);
    const TextPage hinted = WithCloseHint(page);
    EXPECT_EQ(Row(hinted, TextRows - 1), CloseHintText) << c.farewellRow;
    EXPECT_EQ(hinted.At(0, TextRows - 1).attribute, CloseHintAttribute);
    if (c.farewellRow >= 0) {
      EXPECT_EQ(Row(hinted, c.farewellRow), "bye") << c.farewellRow;
    }
  }
}

}  // namespace
}  // namespace velokin
