// The icon: the picture's lit tree alone, on transparency, crisp at every
// size.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/picture/colour_table.h"
#include "tools/icon/icon_image.h"
#include "tools/picture/painter.h"

namespace velokin {
namespace {

const uint8_t* At(const RgbaImage& image, int x, int y) {
  return &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
}

struct Box {
  int left, top, right, bottom;  // of the opaque pixels, inclusive; right < 0 when there are none
};

Box Opaque(const RgbaImage& image) {
  Box box{image.width, image.height, -1, -1};
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (At(image, x, y)[3] != 0) {
        box = Box{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
      }
    }
  }
  return box;
}

// Every pixel fully clear or fully opaque: no soft edge anywhere.
bool Crisp(const RgbaImage& image) {
  for (size_t i = 3; i < image.rgba.size(); i += 4) {
    if (image.rgba[i] != 0 && image.rgba[i] != 255) {
      return false;
    }
  }
  return true;
}

TEST(PaintLitTree, IsThePicturesTreePixelForPixel) {
  const RgbaImage tree = PaintLitTree(VELOKIN_PICTURE_ASSETS, 1.0);
  ASSERT_TRUE(Crisp(tree));
  // The tree stands from its star (y 53) to its trunk's foot (y 150), x 46..114.
  EXPECT_GE(tree.height, 95);
  EXPECT_LE(tree.height, 100);
  EXPECT_GE(tree.width, 64);
  EXPECT_LE(tree.width, 72);
  EXPECT_EQ(At(tree, 0, 0)[3], 0);  // the corners are clear
  EXPECT_EQ(At(tree, tree.width - 1, 0)[3], 0);
  // Down to the snowman's hat, which stands before the tree in the picture,
  // every opaque pixel is the picture's own at the same place.
  const Canvas picture = PaintPicture(VELOKIN_PICTURE_ASSETS);
  std::array<uint8_t, 768> levels{};
  for (size_t i = 0; i < levels.size(); ++i) {
    levels[i] = static_cast<uint8_t>(picture.PaletteData()[i] >> 2);
  }
  const ColourTable colours = BuildColourTable(levels);
  // Somewhere in the picture the tree's rows down to the snowman's hat are
  // found pixel for pixel: the painter's own, cut at whole pixels.
  int compared = 0;
  int same = 0;
  for (int top = 48; top <= 58; ++top) {
    for (int left = 40; left <= 52; ++left) {
      int tried = 0;
      int matched = 0;
      for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < tree.width; ++x) {
          const uint8_t* pixel = At(tree, x, y);
          if (pixel[3] == 0) {
            continue;
          }
          ++tried;
          const uint32_t shown = colours[static_cast<size_t>(picture.At(left + x, top + y))];
          matched += pixel[0] == static_cast<uint8_t>(shown >> 16) && pixel[1] == static_cast<uint8_t>(shown >> 8) &&
                     pixel[2] == static_cast<uint8_t>(shown);
        }
      }
      if (matched > same) {
        same = matched;
        compared = tried;
      }
    }
  }
  EXPECT_GT(compared, 1000);
  EXPECT_EQ(same, compared);
}

TEST(OnSquare, RepeatsEachPixelAsAWholeBlockAndCentres) {
  RgbaImage sprite{3, 2, {}};
  for (int i = 0; i < 6; ++i) {
    sprite.rgba.insert(sprite.rgba.end(), {static_cast<uint8_t>(10 * i), 0, 0, 255});
  }
  const RgbaImage square = OnSquare(sprite, 10, 2);
  ASSERT_EQ(square.width, 10);
  ASSERT_EQ(square.rgba.size(), 400u);
  const Box box = Opaque(square);
  EXPECT_EQ(box.left, 2);
  EXPECT_EQ(box.right, 7);
  EXPECT_EQ(box.top, 3);
  EXPECT_EQ(box.bottom, 6);
  for (int y = box.top; y <= box.bottom; ++y) {
    for (int x = box.left; x <= box.right; ++x) {
      EXPECT_EQ(At(square, x, y)[0], 10 * (((y - box.top) / 2) * 3 + (x - box.left) / 2)) << x << "," << y;
    }
  }
}

TEST(PaintLitTree, FitsEachSmallSizeCrispAndStillLit) {
  for (int room : {28, 42, 56}) {
    const RgbaImage tree = PaintLitTree(VELOKIN_PICTURE_ASSETS, ScaleToFit(VELOKIN_PICTURE_ASSETS, room));
    EXPECT_TRUE(Crisp(tree)) << room;
    EXPECT_LE(tree.width, room);
    EXPECT_LE(tree.height, room);
    EXPECT_GE(tree.height, room - 2) << "the tree should fill its room";
    // Lit: a handful of colours that are neither needles, snow nor bark —
    // the star's gold and the bulbs' red and blue.
    std::set<uint32_t> warm;
    for (size_t i = 0; i < tree.rgba.size(); i += 4) {
      const int r = tree.rgba[i], g = tree.rgba[i + 1], b = tree.rgba[i + 2];
      if (tree.rgba[i + 3] != 0 && (r > g + 60 || (r > 200 && g > 150 && b < 160))) {
        warm.insert(static_cast<uint32_t>(r << 16 | g << 8 | b));
      }
    }
    EXPECT_GE(warm.size(), 2u) << room;
  }
}

TEST(HandSetTree16, AStarOnTopATrunkBelowAndNothingSoft) {
  const RgbaImage tree = HandSetTree16(VELOKIN_PICTURE_ASSETS);
  ASSERT_EQ(tree.width, 16);
  ASSERT_EQ(tree.height, 16);
  EXPECT_TRUE(Crisp(tree));
  const Box box = Opaque(tree);
  EXPECT_EQ(box.top, 0);
  EXPECT_GE(box.bottom, 13);
  EXPECT_LE(box.right - box.left, 14);
  const uint8_t* star = At(tree, 7, 0);
  EXPECT_GT(star[0], 200);  // gold
  EXPECT_GT(star[1], 150);
  EXPECT_LT(star[2], 160);
}

}  // namespace
}  // namespace velokin
