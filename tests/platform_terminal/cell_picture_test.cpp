// The picture in a terminal's cells: where it lies, what a frame sends.
#include "platform/terminal/cell_picture.h"

#include <gtest/gtest.h>

#include <string>

namespace velokin {
namespace {

TEST(FitPicture, KeepsFourToThreeInsideTheTerminal) {
  struct Case {
    int columns, rows;
    bool halfBlocks;
    int width, height;  // in columns and picture rows
  };
  const Case cases[] = {
      {80, 24, true, 64, 48},                               // the height decides: 48 square rows
      {160, 50, true, 133, 100}, {300, 40, true, 106, 80},  // a wide terminal: bars at the sides
      {60, 50, true, 60, 45},                               // a tall one: the width decides
      {80, 24, false, 64, 24},                              // one picture row a cell, two squares tall
      {3, 1, true, 2, 2},
  };
  for (const Case& c : cases) {
    const CellFit fit = FitPicture(c.columns, c.rows, c.halfBlocks);
    EXPECT_EQ(fit.width, c.width) << c.columns << "x" << c.rows;
    EXPECT_EQ(fit.height, c.height) << c.columns << "x" << c.rows;
    const int cellRows = (fit.height + fit.rowsPerCell - 1) / fit.rowsPerCell;
    EXPECT_LE(fit.left + fit.width, c.columns);
    EXPECT_LE(fit.top + cellRows, c.rows);
    EXPECT_LE(std::abs((fit.left * 2 + fit.width) - c.columns), 1) << "centred";
  }
}

class CellPictureTest : public ::testing::Test {
 protected:
  CellPictureTest() {
    for (uint32_t i = 0; i < 256; ++i) {
      colours_[i] = 0xFF000000u | (i << 16) | (i << 8) | i;
    }
    screen_.fill(0);
  }
  Screen screen_{};
  ColourTable colours_{};
};

TEST_F(CellPictureTest, TheFirstFrameIsWholeAndAnUnchangedOneSendsNothing) {
  CellPicture picture(FitPicture(80, 24, true));
  const std::string first = picture.Update(screen_, colours_, false);
  EXPECT_EQ(first.rfind("\x1b[0m\x1b[2J", 0), 0u);
  EXPECT_EQ(picture.Update(screen_, colours_, false), "");
  EXPECT_EQ(picture.Update(screen_, colours_, true).rfind("\x1b[0m\x1b[2J", 0), 0u) << "a resize draws it whole";
}

TEST_F(CellPictureTest, AChangedPixelSendsItsCellAlone) {
  // 320 / 64 = 5 columns and 200 / 48 about 4 rows a picture row: a white
  // pixel at (0, 0) brightens the top half of the first cell by a 20th.
  CellPicture picture(FitPicture(80, 24, true));
  picture.Update(screen_, colours_, false);
  screen_[0] = 255;
  const std::string change = picture.Update(screen_, colours_, false);
  EXPECT_EQ(change.rfind("\x1b[1;9H", 0), 0u) << change;  // row 1, column 9 (the bar is 8 wide)
  EXPECT_NE(change.find("38;2;13;13;13"), std::string::npos) << change;
  EXPECT_NE(change.find("\xE2\x96\x80"), std::string::npos);
  EXPECT_LT(change.size(), 50u);
}

TEST_F(CellPictureTest, ACellOfOneColourIsASpaceWithoutTheBlock) {
  CellPicture picture(FitPicture(80, 24, false));
  screen_.fill(200);
  const std::string frame = picture.Update(screen_, colours_, false);
  EXPECT_EQ(frame.find("\xE2\x96\x80"), std::string::npos);
  EXPECT_NE(frame.find("48;2;200;200;200m "), std::string::npos);
  EXPECT_EQ(frame.find("38;2;"), std::string::npos) << "no foreground is needed";
}

}  // namespace
}  // namespace velokin
