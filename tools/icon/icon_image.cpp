#include "tools/icon/icon_image.h"

#include <algorithm>
#include <cmath>

namespace velokin {

namespace {

constexpr int TreeLeft = 31;
constexpr int TreeTop = 50;
constexpr int TreeSide = 96;  // 16, 32 and 48 are whole fractions of it

// How much of source cell j (of count) the output cell i (of size) covers,
// in source cells.
double Overlap(int i, int size, int j, int count) {
  const double low = std::max(static_cast<double>(i) * count / size, static_cast<double>(j));
  const double high = std::min(static_cast<double>(i + 1) * count / size, static_cast<double>(j + 1));
  return std::max(0.0, high - low);
}

}  // namespace

RgbImage CutTree(const Screen& screen, const ColourTable& colours) {
  RgbImage tree{TreeSide, TreeSide, {}};
  tree.rgb.reserve(static_cast<size_t>(TreeSide) * TreeSide * 3);
  for (int y = TreeTop; y < TreeTop + TreeSide; ++y) {
    for (int x = TreeLeft; x < TreeLeft + TreeSide; ++x) {
      const uint32_t pixel = colours[screen[static_cast<size_t>(y) * ScreenWidth + x]];
      tree.rgb.push_back(static_cast<uint8_t>(pixel >> 16));
      tree.rgb.push_back(static_cast<uint8_t>(pixel >> 8));
      tree.rgb.push_back(static_cast<uint8_t>(pixel));
    }
  }
  return tree;
}

RgbImage ScaleToSquare(const RgbImage& image, int size) {
  RgbImage out{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 3)};
  const double area = static_cast<double>(image.width) * image.height / (static_cast<double>(size) * size);
  for (int oy = 0; oy < size; ++oy) {
    const int firstRow = oy * image.height / size;
    const int endRow = std::min(image.height, ((oy + 1) * image.height + size - 1) / size);
    for (int ox = 0; ox < size; ++ox) {
      const int firstColumn = ox * image.width / size;
      const int endColumn = std::min(image.width, ((ox + 1) * image.width + size - 1) / size);
      double sum[3] = {0, 0, 0};
      for (int y = firstRow; y < endRow; ++y) {
        const double wy = Overlap(oy, size, y, image.height);
        for (int x = firstColumn; x < endColumn; ++x) {
          const double w = wy * Overlap(ox, size, x, image.width);
          const uint8_t* source = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
          for (int k = 0; k < 3; ++k) {
            sum[k] += w * source[k];
          }
        }
      }
      uint8_t* target = &out.rgb[(static_cast<size_t>(oy) * size + ox) * 3];
      for (int k = 0; k < 3; ++k) {
        target[k] = static_cast<uint8_t>(std::lround(std::min(255.0, sum[k] / area)));
      }
    }
  }
  return out;
}

}  // namespace velokin
