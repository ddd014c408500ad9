// The palette straight to BT.709 studio-range 4:2:0.
#include <gtest/gtest.h>

#include <vector>

#include "platform/picture/scaled_picture.h"
#include "platform/picture/studio_yuv.h"

namespace velokin {
namespace {

struct Planes {
  std::vector<uint8_t> y, cb, cr;
  int width, height;
};

// Draws a screen whose colour is given by index, converted at width x height.
Planes Convert(const Screen& screen, const std::array<uint8_t, 768>& levels, int width, int height) {
  ScaledPicture scaled;
  scaled.Resize(width, height);
  std::vector<uint32_t> packed(static_cast<size_t>(width) * height);
  scaled.Convert(screen, BuildStudioYuvTable(levels), packed.data(), width * 4);
  Planes p{std::vector<uint8_t>(packed.size()), std::vector<uint8_t>(packed.size() / 4),
           std::vector<uint8_t>(packed.size() / 4), width, height};
  SplitStudioYuv420(packed.data(), width * 4, scaled,
                    YuvPlanes{p.y.data(), p.cb.data(), p.cr.data(), width, width / 2, width / 2});
  return p;
}

std::array<uint8_t, 768> Levels(std::initializer_list<std::array<uint8_t, 3>> colours) {
  std::array<uint8_t, 768> levels{};
  size_t i = 0;
  for (const auto& c : colours) {
    levels[i * 3] = c[0];
    levels[i * 3 + 1] = c[1];
    levels[i * 3 + 2] = c[2];
    ++i;
  }
  return levels;
}

TEST(StudioYuv, PrimariesAndGreysHaveTheirBt709Values) {
  struct Case {
    std::array<uint8_t, 3> level;
    int y, cb, cr;
  };
  // Y' = 16 + 219 E'y; Cb, Cr = 128 + 224 x the scaled differences.
  const Case cases[] = {{{0, 0, 0}, 16, 128, 128},
                        {{63, 63, 63}, 235, 128, 128},
                        {{63, 0, 0}, 63, 102, 240},
                        {{0, 63, 0}, 173, 42, 26},
                        {{0, 0, 63}, 32, 240, 118}};
  for (const Case& c : cases) {
    Screen screen{};
    const Planes p = Convert(screen, Levels({c.level}), 32, 32);
    EXPECT_EQ(p.y[0], c.y) << int(c.level[0]) << "," << int(c.level[1]) << "," << int(c.level[2]);
    EXPECT_EQ(p.cb[0], c.cb);
    EXPECT_EQ(p.cr[0], c.cr);
  }
}

TEST(StudioYuv, ColourSamplesAreTheMeanOfTheirBlock) {
  // Picture at its own size: the block at (0, 0) holds black, red, red, blue.
  Screen screen{};
  screen[1] = 1;
  screen[ScreenWidth] = 1;
  screen[ScreenWidth + 1] = 2;
  const Planes p = Convert(screen, Levels({{0, 0, 0}, {63, 0, 0}, {0, 0, 63}}), ScreenWidth, ScreenHeight);
  // Cb: (128 + 102 + 102 + 240) / 4 = 143; Cr: (128 + 240 + 240 + 118) / 4 = 181.5.
  EXPECT_EQ(p.cb[0], 143);
  EXPECT_NEAR(p.cr[0], 181.5, 0.5);
  EXPECT_EQ(p.y[0], 16);
  EXPECT_EQ(p.y[1], 63);
}

TEST(StudioYuv, CopiedRowPairsEqualWhatTheConversionWouldGive) {
  // At 1440x1080 most row pairs repeat the pair above; each pair must still
  // show its own picture rows, as a conversion at the same size over a
  // picture whose rows all differ tells.
  Screen screen{};
  for (int y = 0; y < ScreenHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      screen[static_cast<size_t>(y) * ScreenWidth + x] = static_cast<uint8_t>((x + 3 * y) % 4);
    }
  }
  const auto levels = Levels({{0, 0, 0}, {63, 0, 0}, {0, 63, 0}, {0, 0, 63}});
  const Planes p = Convert(screen, levels, 1440, 1080);
  ScaledPicture scaled;
  scaled.Resize(1440, 1080);
  const ColourTable table = BuildStudioYuvTable(levels);
  auto indexAt = [&](int x, int y) {
    return screen[static_cast<size_t>(scaled.SourceRow(y)) * ScreenWidth + (2 * x + 1) * ScreenWidth / 2880];
  };
  for (int y = 0; y < 1080; y += 2) {
    for (int x = 0; x < 1440; x += 6) {
      ASSERT_EQ(p.y[static_cast<size_t>(y) * 1440 + x], table[indexAt(x, y)] >> 24) << x << "," << y;
      uint32_t cbSum = 0;
      for (int k = 0; k < 4; ++k) {
        cbSum += (table[indexAt(x + k % 2, y + k / 2)] >> 12) & 0xFFF;
      }
      ASSERT_EQ(p.cb[static_cast<size_t>(y / 2) * 720 + x / 2], (cbSum + 32) >> 6) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace velokin
