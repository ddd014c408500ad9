// The picture's place in windows of every shape.
#include <gtest/gtest.h>

#include "platform/desktop/viewport.h"

namespace velokin {
namespace {

struct Case {
  int width, height;
  ViewportRect expected;
};

void ExpectFit(const Case& c, ViewportScaling scaling) {
  const ViewportRect got = FitViewport(c.width, c.height, scaling);
  EXPECT_EQ(got.x, c.expected.x) << c.width << "x" << c.height;
  EXPECT_EQ(got.y, c.expected.y) << c.width << "x" << c.height;
  EXPECT_EQ(got.width, c.expected.width) << c.width << "x" << c.height;
  EXPECT_EQ(got.height, c.expected.height) << c.width << "x" << c.height;
}

TEST(FitViewport, KeepsFourToThreeCentredWithBlackBars) {
  const Case cases[] = {
      {960, 720, {0, 0, 960, 720}},        // the default window, exact
      {320, 240, {0, 0, 320, 240}},        // the smallest window
      {1920, 1080, {240, 0, 1440, 1080}},  // wide: bars left and right
      {800, 800, {0, 100, 800, 600}},      // tall: bars above and below
      {1000, 720, {20, 0, 960, 720}},
      {961, 720, {0, 0, 960, 720}},  // the odd pixel stays a bar
      {960, 721, {0, 0, 960, 720}},
      {2560, 1600, {213, 0, 2133, 1600}},  // rounded down, never spills
      {1, 1, {0, 0, 1, 0}},
      {0, 720, {0, 0, 0, 0}},  // a minimised window
      {960, 0, {0, 0, 0, 0}},
      {-5, 100, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    ExpectFit(c, ViewportScaling::FourToThree);
  }
}

TEST(FitViewport, NeverLeavesTheDrawable) {
  for (int width = 1; width <= 700; width += 7) {
    for (int height = 1; height <= 700; height += 11) {
      const ViewportRect got = FitViewport(width, height);
      EXPECT_GE(got.x, 0);
      EXPECT_GE(got.y, 0);
      EXPECT_LE(got.x + got.width, width);
      EXPECT_LE(got.y + got.height, height);
      // One side always fills the drawable.
      EXPECT_TRUE(got.width == width || got.height == height) << width << "x" << height;
    }
  }
}

// Columns expected.width/320 wide, rows expected.height/200 tall.
TEST(FitViewport, WholePixelsGivesEveryPixelTheSameSize) {
  const Case cases[] = {
      {960, 720, {0, 60, 960, 600}},        // the default window: 3x3, as 4x3 rows do not fit
      {1600, 1200, {0, 0, 1600, 1200}},     // 5x6: exactly 4:3
      {1920, 1080, {320, 40, 1280, 1000}},  // 4x5
      {1280, 1024, {0, 12, 1280, 1000}},    // 4x5
      {3840, 2160, {480, 80, 2880, 2000}},  // 9x10
      {320, 240, {0, 20, 320, 200}},        // the smallest window: 1x1
      {640, 480, {0, 40, 640, 400}},        // 2x2
      {959, 800, {159, 100, 640, 600}},     // 2x3: rows rounded up
      {319, 240, {0, 0, 319, 239}},         // too small for whole pixels: the 4:3 fit
      {0, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    ExpectFit(c, ViewportScaling::WholePixels);
  }
}

TEST(FitViewport, WholePixelsKeepsRowsNearSixFifthsOfTheColumns) {
  for (int width = 320; width <= 4000; width += 37) {
    for (int height = 200; height <= 3000; height += 41) {
      const ViewportRect got = FitViewport(width, height, ViewportScaling::WholePixels);
      ASSERT_EQ(got.width % 320, 0) << width << "x" << height;
      ASSERT_EQ(got.height % 200, 0) << width << "x" << height;
      const int column = got.width / 320;
      const int row = got.height / 200;
      EXPECT_TRUE(row * 5 >= column * 6 - 4 && row * 5 <= column * 6 + 4) << width << "x" << height;
      EXPECT_LE(got.x + got.width, width);
      EXPECT_LE(got.y + got.height, height);
    }
  }
}

}  // namespace
}  // namespace velokin
