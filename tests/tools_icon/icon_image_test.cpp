// The icon's cut from the picture and its scaling.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/icon/icon_image.h"

namespace velokin {
namespace {

// Red alternates light and dark; green is the column, blue the row.
RgbImage Checker(int side) {
  RgbImage image{side, side, {}};
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const uint8_t red = (x + y) % 2 == 0 ? 200 : 100;
      image.rgb.insert(image.rgb.end(), {red, static_cast<uint8_t>(x), static_cast<uint8_t>(y)});
    }
  }
  return image;
}

const uint8_t* At(const RgbImage& image, int x, int y) {
  return &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
}

TEST(ScaleToSquare, AWholeFractionAveragesEachBlock) {
  const RgbImage checker = Checker(96);
  for (int size : {16, 32, 48}) {
    const RgbImage small = ScaleToSquare(checker, size);
    ASSERT_EQ(small.width, size);
    ASSERT_EQ(small.rgb.size(), static_cast<size_t>(size) * size * 3);
    const int block = 96 / size;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        int red = 0;
        for (int j = 0; j < block * block; ++j) {
          red += At(checker, x * block + j % block, y * block + j / block)[0];
        }
        EXPECT_EQ(At(small, x, y)[0], std::lround(static_cast<double>(red) / (block * block))) << size;
        EXPECT_EQ(At(small, x, y)[1], std::lround(x * block + (block - 1) / 2.0)) << size << ": " << x;
        EXPECT_EQ(At(small, x, y)[2], std::lround(y * block + (block - 1) / 2.0)) << size << ": " << y;
      }
    }
  }
}

TEST(ScaleToSquare, AWholeMultipleRepeatsEachPixel) {
  const RgbImage checker = Checker(96);
  const RgbImage big = ScaleToSquare(checker, 192);
  for (int y = 0; y < 192; ++y) {
    for (int x = 0; x < 192; ++x) {
      for (int k = 0; k < 3; ++k) {
        ASSERT_EQ(At(big, x, y)[k], At(checker, x / 2, y / 2)[k]) << x << "," << y;
      }
    }
  }
}

TEST(ScaleToSquare, AnyOtherSizeStaysWithinTheSourcesColours) {
  const RgbImage checker = Checker(96);
  for (int size : {64, 128, 256}) {
    const RgbImage scaled = ScaleToSquare(checker, size);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        EXPECT_GE(At(scaled, x, y)[0], 100);
        EXPECT_LE(At(scaled, x, y)[0], 200);
      }
    }
    EXPECT_EQ(At(scaled, 0, 0)[1], 0);  // the corners keep the corner pixels
    EXPECT_EQ(At(scaled, size - 1, size - 1)[2], 95);
  }
}

TEST(CutTree, TakesTheSquareAroundTheTreeThroughThePalette) {
  Screen screen{};
  screen[50 * ScreenWidth + 31] = 7;             // the square's top left
  screen[(50 + 95) * ScreenWidth + 31 + 95] = 9;  // its bottom right
  screen[49 * ScreenWidth + 31] = 5;             // just above: left out
  ColourTable colours{};
  colours[7] = 0xFF102030;
  colours[9] = 0xFF405060;
  colours[5] = 0xFFFFFFFF;
  const RgbImage tree = CutTree(screen, colours);
  ASSERT_EQ(tree.width, 96);
  ASSERT_EQ(tree.height, 96);
  EXPECT_EQ(At(tree, 0, 0)[0], 0x10);
  EXPECT_EQ(At(tree, 0, 0)[2], 0x30);
  EXPECT_EQ(At(tree, 95, 95)[1], 0x50);
  for (uint8_t channel : tree.rgb) {
    EXPECT_NE(channel, 0xFF);
  }
}

}  // namespace
}  // namespace velokin
