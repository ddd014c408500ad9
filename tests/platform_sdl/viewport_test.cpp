// The picture's place in windows of every shape.
#include <gtest/gtest.h>

#include "platform/sdl/viewport.h"

namespace velokin {
namespace {

TEST(FitViewport, KeepsFourToThreeCentredWithBlackBars) {
  struct Case {
    int width, height;
    ViewportRect expected;
  };
  const Case cases[] = {
      {960, 720, {0, 0, 960, 720}},       // the default window, exact
      {320, 240, {0, 0, 320, 240}},       // the smallest window
      {1920, 1080, {240, 0, 1440, 1080}},  // wide: bars left and right
      {800, 800, {0, 100, 800, 600}},     // tall: bars above and below
      {1000, 720, {20, 0, 960, 720}},
      {961, 720, {0, 0, 960, 720}},       // the odd pixel stays a bar
      {960, 721, {0, 0, 960, 720}},
      {2560, 1600, {213, 0, 2133, 1600}},  // rounded down, never spills
      {1, 1, {0, 0, 1, 0}},
      {0, 720, {0, 0, 0, 0}},             // a minimised window
      {960, 0, {0, 0, 0, 0}},
      {-5, 100, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const ViewportRect got = FitViewport(c.width, c.height);
    EXPECT_EQ(got.x, c.expected.x) << c.width << "x" << c.height;
    EXPECT_EQ(got.y, c.expected.y) << c.width << "x" << c.height;
    EXPECT_EQ(got.width, c.expected.width) << c.width << "x" << c.height;
    EXPECT_EQ(got.height, c.expected.height) << c.width << "x" << c.height;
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

}  // namespace
}  // namespace velokin
