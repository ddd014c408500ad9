// The addressing rule and the line walk, as tables of cases.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "screen/screen.h"

namespace velokin {
namespace {

TEST(PixelOffset, WrapsAcrossRowsAndIntoTheHiddenBand) {
  struct Case {
    int16_t x, y;
    uint16_t offset;
  };
  // The offset is y x 320 + x, kept to 16 bits. (0, -1) gives -320, which wraps to 65,216; (256,
  // 204) gives exactly 65,536, which wraps to 0; (100, 1000) gives 320,100 and ends at 57,956.
  const Case cases[] = {
      {0, 0, 0},           {319, 199, 63999},
      {320, 10, 11 * 320}, {-1, 10, 9 * 320 + 319},
      {0, 200, 64000},     {0, -1, 65216},
      {255, 204, 65535},   {256, 204, 0},
      {-32768, 0, 32768},  {100, 1000, static_cast<uint16_t>(1000 * 320 + 100)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PixelOffset(c.x, c.y), c.offset) << "(" << c.x << ", " << c.y << ")";
  }
}

TEST(PutPixel, HiddenBandHoldsItsBytesAndGetPixelReadsThemBack) {
  Screen screen{};
  PutPixel(screen, 0, 200, 77);
  EXPECT_EQ(screen[64000], 77);
  EXPECT_EQ(GetPixel(screen, 0, 200), 77);
  // (320, 10) and (0, 11) share offset 3,520, so a pixel put past the right edge is read back from
  // the next row.
  PutPixel(screen, 320, 10, 5);
  EXPECT_EQ(GetPixel(screen, 0, 11), 5);
  PutPixel(screen, -1, 10, 6);
  EXPECT_EQ(GetPixel(screen, 319, 9), 6);
}

TEST(BackgroundAt, ReadsZeroForTheHiddenBand) {
  Background background;
  // Filled with 9 so that a 0 can come only from the rule for offsets from 64,000 up.
  background.fill(9);
  EXPECT_EQ(BackgroundAt(background, 63999), 9);
  EXPECT_EQ(BackgroundAt(background, 64000), 0);
  EXPECT_EQ(BackgroundAt(background, 65535), 0);
}

using Points = std::vector<std::pair<int, int>>;

// The pixels a line sets, in visible coordinates.
Points Drawn(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  Screen screen{};
  DrawLine(screen, x1, y1, x2, y2, 1);
  Points points;
  // Points come out row by row in offset order; the order in which the line set them is lost, and
  // a pixel set twice appears once.
  for (uint32_t offset = 0; offset < WindowBytes; ++offset) {
    if (screen[offset] == 1) {
      points.emplace_back(static_cast<int>(offset % 320), static_cast<int>(offset / 320));
    }
  }
  return points;
}

Points Sorted(Points points) {
  // Sorts by y, then x, the order Drawn gives, so the table can list points in walking order.
  std::sort(points.begin(), points.end(),
            [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
  return points;
}

TEST(DrawLine, WalksAndBreaksTiesAsTabled) {
  struct Case {
    int16_t x1, y1, x2, y2;
    Points expected;
  };
  // On a tie the line stays on the side it came from. At x = 1 the line to (4, 2) is halfway
  // between rows 0 and 1 and keeps 0; walked backwards it comes from row 2 and takes 1. The two
  // directions therefore set different pixels.
  const Case cases[] = {
      {5, 5, 5, 5, {{5, 5}}},
      {0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
      {4, 2, 0, 0, {{4, 2}, {3, 2}, {2, 1}, {1, 1}, {0, 0}}},
      {0, 0, 2, 4, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {3, 7, 0, 7, {{3, 7}, {2, 7}, {1, 7}, {0, 7}}},
      {10, 0, 10, 3, {{10, 0}, {10, 1}, {10, 2}, {10, 3}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Drawn(c.x1, c.y1, c.x2, c.y2), Sorted(c.expected))
        << "line (" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
  }
}

TEST(DrawLine, StopsAtTheEndOffsetEvenInAnotherRow) {
  // The end (400, 9) has the offset of (80, 10): the walk stops there.
  Points expected;
  for (int x = 0; x <= 80; ++x) {
    expected.emplace_back(x, 10);
  }
  // 9 x 320 + 400 and 10 x 320 + 80 are both 3,280. The walk gets there at x = 80, before the
  // slope has moved it off row 10.
  EXPECT_EQ(Drawn(0, 10, 400, 9), expected);
}

TEST(DrawLine, EndPointIsTheLastPixelWritten) {
  Screen screen{};
  DrawLine(screen, 0, 0, 6, 3, 1);
  DrawLine(screen, 6, 3, 0, 0, 2);
  // The second line overwrites the shared end points; its own last pixel is
  // (0, 0), and (6, 3) is its first.
  EXPECT_EQ(GetPixel(screen, 0, 0), 2);
  EXPECT_EQ(GetPixel(screen, 6, 3), 2);
}

}  // namespace
}  // namespace velokin
