/*
 * Drives the scroller one step at a time and compares the screen with what each step should leave.
 * A line lasts 49 steps: nine draw one glyph row each, 31 hold, and nine put the picture back row
 * by row, after which the state moves to the next line. Tests that need a certain line set the
 * state directly. Expected text is drawn with DrawTextRow, so the glyph pixels themselves are left
 * to the font tests.
 */
#include "scroller/scroller.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "scroller/font.h"
#include "scroller/pad_text.h"
#include "scroller/text_table.h"

namespace velokin {
namespace {

// Odd rows come first, then the even ones, for drawing and restoring alike. Glyph row r belongs to
// screen row 188 + r, so step 2 draws row 3 on screen row 191 and step 42 restores it.
constexpr std::array<uint8_t, 9> ExpectedRowOrder = {1, 3, 5, 7, 9, 2, 4, 6, 8};
constexpr uint8_t TextColour = 223;

// The screen starts as the picture, which has no pixel of the text colour.
struct ScrollerFixture : ::testing::Test {
  ScrollerFixture() {
    for (size_t i = 0; i < background.size(); ++i) {
      // The remainder keeps the picture below 200, clear of 223 and of the marker colours 249 to
      // 251.
      background[i] = static_cast<uint8_t>((i * 7 + i / 320) % 200);
    }
    std::copy(background.begin(), background.end(), screen.begin());
  }

  std::string Padded(uint8_t line) const { return std::string(PadText(ScrollText.Line(line), 35, 'c').View()); }

  void CopyRowFromPicture(Screen& target, int16_t y) const {
    for (int16_t x = 0; x < ScreenWidth; ++x) {
      target[PixelOffset(x, y)] = background[PixelOffset(x, y)];
    }
  }

  std::set<int> RowsChanged(const Screen& from) const {
    std::set<int> rows;
    for (size_t i = 0; i < screen.size(); ++i) {
      if (screen[i] != from[i]) {
        rows.insert(static_cast<int>(i / ScreenWidth));
      }
    }
    return rows;
  }

  Background background{};
  Screen screen{};
  ScrollerState state{1, 1};
};

TEST_F(ScrollerFixture, EachStepDrawsHoldsOrRestoresItsRowByTheTable) {
  for (uint8_t line = 1; line <= ScrollText.lineCount; ++line) {
    const std::string padded = Padded(line);
    Screen expected = screen;
    for (uint8_t step = 1; step <= 49; ++step) {
      ASSERT_EQ(state.currentLine, line);
      ASSERT_EQ(state.step, step);
      StepScroller(state, screen, background);
      if (step <= 9) {
        const uint8_t row = ExpectedRowOrder[step - 1];
        DrawTextRow(expected, 5, static_cast<int16_t>(188 + row), row, TextColour, padded);
      } else if (step >= 41) {
        CopyRowFromPicture(expected, static_cast<int16_t>(188 + ExpectedRowOrder[step - 41]));
      }
      ASSERT_EQ(screen, expected) << "line " << int{line} << " step " << int{step};
    }
    ASSERT_EQ(screen, expected) << "line " << int{line} << " left a trace";
  }
  EXPECT_EQ(state.currentLine, 1);
  EXPECT_EQ(state.step, 1);
}

TEST_F(ScrollerFixture, AStepTouchesOnlyTheScreenRowOfItsGlyphRow) {
  state = {3, 1};
  for (uint8_t step = 1; step <= 49; ++step) {
    if (step >= 41) {
      // Something on every band row, so each restore shows where it acted.
      for (int16_t y = 189; y <= 197; ++y) {
        PutPixel(screen, 160, y, 250);
      }
    }
    const Screen before = screen;
    StepScroller(state, screen, background);
    const std::set<int> changed = RowsChanged(before);
    if (step <= 9) {
      // A text line may have no pixel in some glyph row, so an unchanged screen is allowed here.
      EXPECT_LE(changed.size(), 1u) << "step " << int{step};
      if (!changed.empty()) {
        EXPECT_EQ(*changed.begin(), 188 + ExpectedRowOrder[step - 1]) << "step " << int{step};
      }
    } else if (step <= 40) {
      EXPECT_TRUE(changed.empty()) << "step " << int{step};
    } else {
      EXPECT_EQ(changed, (std::set<int>{188 + ExpectedRowOrder[step - 41]})) << "step " << int{step};
    }
  }
}

TEST_F(ScrollerFixture, FirstLineIsBlankSoTheBandStaysEmptyForFortyNineTicks) {
  const Screen picture = screen;
  for (int tick = 0; tick < 49; ++tick) {
    StepScroller(state, screen, background);
    ASSERT_EQ(screen, picture) << "tick " << tick;
  }
  EXPECT_EQ(state.currentLine, 2);
  EXPECT_EQ(state.step, 1);
}

TEST_F(ScrollerFixture, FrameLineStandsInEveryOtherCellFromCellThree) {
  state = {2, 1};
  for (int tick = 0; tick < 9; ++tick) {
    StepScroller(state, screen, background);
  }
  std::set<int> cellsLit;
  for (int16_t y = 189; y <= 197; ++y) {
    for (int16_t x = 0; x < ScreenWidth; ++x) {
      if (GetPixel(screen, x, y) == TextColour) {
        ASSERT_GE(x, 5);
        // Cells start at x = 5 and are 9 wide, 7 for the glyph and 2 for the gap: x = 32 gives 27
        // / 9 = cell 3.
        const int cell = (x - 5) / 9;
        ASSERT_LT((x - 5) % 9, 7) << "pixel in the gap between cells at x " << x;
        cellsLit.insert(cell);
      }
    }
  }
  std::set<int> expected;
  // The frame is 28 characters in 35 cells, which leaves (35 - 28) / 2 = 3 cells before it, so its
  // 14 stars stand in cells 3 to 29.
  for (int cell = 3; cell <= 29; cell += 2) {
    expected.insert(cell);
  }
  EXPECT_EQ(cellsLit, expected);
}

TEST_F(ScrollerFixture, ErasingRestoresWholeRowsAndLeavesTheRowsAroundTheBand) {
  state = {3, 1};
  for (int16_t x : {0, 100, 319}) {
    PutPixel(screen, x, 188, 251);
    PutPixel(screen, x, 198, 251);
  }
  // Nine draw steps and 31 hold steps bring the state to step 41, just before the first restore.
  for (int tick = 0; tick < 40; ++tick) {
    StepScroller(state, screen, background);
  }
  // Snow settled on the letters and beside them goes with the text.
  for (int16_t y = 189; y <= 197; ++y) {
    // The last cell covers columns 311 to 317, so 0 and 319 lie outside the text and show that a
    // restore takes the full width.
    for (int16_t x : {0, 6, 150, 317, 319}) {
      PutPixel(screen, x, y, 249);
    }
  }
  for (int tick = 0; tick < 9; ++tick) {
    StepScroller(state, screen, background);
  }
  for (int16_t y = 189; y <= 197; ++y) {
    for (int16_t x = 0; x < ScreenWidth; ++x) {
      ASSERT_EQ(GetPixel(screen, x, y), background[PixelOffset(x, y)]) << "(" << x << ", " << y << ")";
    }
  }
  for (int16_t x : {0, 100, 319}) {
    EXPECT_EQ(GetPixel(screen, x, 188), 251) << "row 188 at " << x;
    EXPECT_EQ(GetPixel(screen, x, 198), 251) << "row 198 at " << x;
  }
}

TEST_F(ScrollerFixture, StateAdvancesAndWrapsAfterTheLastLine) {
  struct Case {
    ScrollerState from;
    ScrollerState to;
  };
  // The cases sit where one phase gives way to the next and where the step count starts over.
  const Case cases[] = {
      {{1, 1}, {1, 2}},  {{5, 9}, {5, 10}},   {{5, 40}, {5, 41}}, {{5, 48}, {5, 49}},
      {{5, 49}, {6, 1}}, {{66, 49}, {67, 1}}, {{67, 49}, {1, 1}},
  };
  for (const Case& c : cases) {
    state = c.from;
    StepScroller(state, screen, background);
    EXPECT_EQ(state.currentLine, c.to.currentLine) << "from " << int{c.from.currentLine} << "/" << int{c.from.step};
    EXPECT_EQ(state.step, c.to.step) << "from " << int{c.from.currentLine} << "/" << int{c.from.step};
  }
}

}  // namespace
}  // namespace velokin
