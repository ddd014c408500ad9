// The scroller over a greeting's own lines: in turn, and again from the
// first after the last, also after a 255th line.
#include <gtest/gtest.h>

#include "scroller/scroll_lines.h"
#include "scroller/scroller.h"
#include "scroller/text_table.h"

namespace velokin {
namespace {

TEST(ScrollLines, TheBuiltInTextIsTheTable) {
  const ScrollLines builtIn;
  ASSERT_EQ(builtIn.LineCount(), ScrollText.lineCount);
  // A uint8_t counter ends here because the built-in text has 67 lines; with 255 it would wrap to
  // 0 and never pass the end.
  for (uint8_t n = 1; n <= builtIn.LineCount(); ++n) {
    EXPECT_EQ(builtIn.Line(n), ScrollText.Line(n));
  }
}

TEST(ScrollLines, TheScrollerGoesRoundAGreetingOfAnyLength) {
  // 255 is the longest greeting accepted, so its last line shows that the line number goes back to
  // 1, not on to 0.
  for (const size_t count : {size_t{1}, size_t{3}, size_t{255}}) {
    const ScrollLines text(std::vector<std::string>(count, "x"));
    Screen screen{};
    Background background{};
    ScrollerState state{1, 1};
    for (size_t line = 1; line <= count; ++line) {
      ASSERT_EQ(state.currentLine, line);
      // Each line takes 49 steps: 9 to draw, 31 to hold and 9 to restore.
      for (int step = 0; step < 49; ++step) {
        StepScroller(state, screen, background, text);
      }
    }
    EXPECT_EQ(state.currentLine, 1) << count << " lines";
    EXPECT_EQ(state.step, 1);
  }
}

TEST(ScrollLines, RefusesWhatTheScrollerCannotShow) {
  EXPECT_THROW(ScrollLines(std::vector<std::string>{}), std::invalid_argument);
  EXPECT_THROW(ScrollLines(std::vector<std::string>(256, "x")), std::invalid_argument);
  // A line of 35 characters is refused though the padded band is 35 wide; the built-in lines keep
  // to 34 as well.
  EXPECT_THROW(ScrollLines(std::vector<std::string>{std::string(35, 'x')}), std::invalid_argument);
}

}  // namespace
}  // namespace velokin
