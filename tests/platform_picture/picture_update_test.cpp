// The fast scaler and the frame-by-frame update against the plain rule
// (every output pixel shows the picture pixel under its centre), at every
// width and height up to beyond 4K's and with colour tables of every kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/picture/colour_table.h"
#include "platform/picture/picture_updater.h"
#include "platform/picture/scaled_picture.h"

namespace velokin {
namespace {

// Compares the scaler and the updater with a slow reference that works out each output pixel on
// its own. The buffers compared with it start out filled with Padding and have spare pixels after
// each row, so a write past a row's end shows as a difference. The updater is driven in a fixed
// order: Resize, an Update of the whole picture, then for each frame FindChanges before Update,
// and ChangedRects last. The generators have fixed seeds, so a failure can be repeated.
constexpr uint32_t Padding = 0x5A5A5A5Au;
constexpr int PadPixels = 3;  // each output row is followed by unused pixels

std::vector<uint32_t> Reference(const Screen& screen, const ColourTable& table, int width, int height) {
  std::vector<uint32_t> pixels(static_cast<size_t>(width + PadPixels) * height, Padding);
  for (int y = 0; y < height; ++y) {
    // The centre of output row y lies at (2y + 1) / (2 * height) of the picture, worked out in
    // integers so that no floating-point rounding shifts a border. With height 3, row 2 gives 5 *
    // 200 / 6 = 166.
    const int row =
        static_cast<int>((2 * static_cast<int64_t>(y) + 1) * ScreenHeight / (2 * static_cast<int64_t>(height)));
    for (int x = 0; x < width; ++x) {
      const int column =
          static_cast<int>((2 * static_cast<int64_t>(x) + 1) * ScreenWidth / (2 * static_cast<int64_t>(width)));
      pixels[static_cast<size_t>(y) * (width + PadPixels) + x] =
          table[screen[static_cast<size_t>(row) * ScreenWidth + column]];
    }
  }
  return pixels;
}

Screen RandomScreen(std::mt19937& random) {
  Screen screen{};
  for (uint8_t& byte : screen) {
    byte = static_cast<uint8_t>(random());
  }
  return screen;
}

// Tables from DAC levels (all black, all white, ramps, random) and tables of
// arbitrary pixels, so no two registers need look alike.
std::vector<ColourTable> Tables(std::mt19937& random) {
  std::vector<ColourTable> tables;
  for (int kind = 0; kind < 4; ++kind) {
    std::array<uint8_t, 768> levels{};
    for (size_t i = 0; i < levels.size(); ++i) {
      // The ramp runs over single levels, not registers: register 0 gets 0, 1, 2 and register 21
      // gets 63, 0, 1.
      levels[i] = static_cast<uint8_t>(kind == 0 ? 0 : kind == 1 ? 63 : kind == 2 ? i % 64 : random() % 64);
    }
    tables.push_back(BuildColourTable(levels));
  }
  ColourTable arbitrary{};
  for (uint32_t& pixel : arbitrary) {
    pixel = static_cast<uint32_t>(random());
  }
  tables.push_back(arbitrary);
  return tables;
}

// Both buffers must have the same size. FAIL leaves only this function, so callers have to look at
// HasFailure themselves to stop. The position counts the padding: at width 5 the pitch is 8, and
// index 13 is reported as 5,1, the first padding pixel of row 1.
void ExpectSame(const std::vector<uint32_t>& got, const std::vector<uint32_t>& expected, int width, int height,
                const char* what) {
  for (size_t i = 0; i < got.size(); ++i) {
    if (got[i] != expected[i]) {
      const int pitch = width + PadPixels;
      FAIL() << what << " at " << width << "x" << height << ": pixel " << static_cast<int>(i) % pitch << ","
             << static_cast<int>(i) / pitch;
    }
  }
}

TEST(ScaledPicture, ConvertsAsThePlainRuleAtEverySize) {
  std::mt19937 random(12);
  const Screen screen = RandomScreen(random);
  const std::vector<ColourTable> tables = Tables(random);
  struct Size {
    int width, height;
  };
  std::vector<Size> sizes;
  for (int width = 1; width <= 1000; ++width) {
    sizes.push_back({width, 3});  // every width up to three times the picture's
  }
  for (int height = 1; height <= 800; ++height) {
    sizes.push_back({5, height});  // every height up to four times
  }
  for (int times = 1; times <= 14; ++times) {
    sizes.push_back({ScreenWidth * times, 2});  // each whole multiple, and past the longest fixed run
  }
  for (const Size size : {Size{960, 720}, Size{1440, 1080}, Size{1920, 1440}, Size{2880, 2160}, Size{1366, 1025}}) {
    sizes.push_back(size);
  }
  size_t n = 0;
  for (const Size size : sizes) {
    // The five tables take turns, so each size is tried with one of them and the next size with
    // another.
    const ColourTable& table = tables[n++ % tables.size()];
    ScaledPicture picture;
    picture.Resize(size.width, size.height);
    std::vector<uint32_t> pixels(static_cast<size_t>(size.width + PadPixels) * size.height, Padding);
    picture.Convert(screen, table, pixels.data(), (size.width + PadPixels) * 4);
    ExpectSame(pixels, Reference(screen, table, size.width, size.height), size.width, size.height, "Convert");
    if (HasFailure()) {
      return;
    }
  }
}

// Edits of the kinds the intro makes: single pixels (flakes), short runs
// (letters), whole rows, some in the hidden band.
void Edit(Screen& screen, std::mt19937& random) {
  const int edits = static_cast<int>(random() % 40);
  for (int i = 0; i < edits; ++i) {
    const uint32_t at = random() % WindowBytes;
    // One edit in four is a run of 0 to 399 bytes, long enough to cross a row end; the others
    // touch a single byte. A new byte may equal the old one, so an edit can change nothing.
    const uint32_t length = random() % 4 == 0 ? random() % 400 : 1;
    for (uint32_t k = 0; k < length && at + k < WindowBytes; ++k) {
      screen[at + k] = static_cast<uint8_t>(random());
    }
  }
}

TEST(PictureUpdater, FrameByFrameShowsWhatAWholeConvertShowsAndSaysWhere) {
  std::mt19937 random(34);
  const std::vector<ColourTable> tables = Tables(random);
  struct Size {
    int width, height;
  };
  const Size sizes[] = {{960, 720}, {1920, 1440}, {2880, 2160}, {487, 365}, {320, 240}, {160, 120}, {1, 1}};
  for (const Size size : sizes) {
    const int pitch = size.width + PadPixels;
    Screen screen = RandomScreen(random);
    const ColourTable& table = tables[random() % tables.size()];
    PictureUpdater updater;
    updater.Resize(size.width, size.height);
    std::vector<uint32_t> pixels(static_cast<size_t>(pitch) * size.height, Padding);
    // The last argument asks for the whole picture, so no FindChanges comes before it, and a
    // single rectangle must be reported.
    updater.Update(screen, table, pixels.data(), pitch * 4, true);
    ASSERT_EQ(updater.ChangedRects().size(), 1u);
    std::vector<uint32_t> before = pixels;
    for (int frame = 0; frame < 30; ++frame) {
      Edit(screen, random);
      // The result is not checked, as a frame's edits may be none or lie only in the hidden band.
      // The call has to come before Update, which redraws what it found; for the rest, pixels
      // still holds the earlier frames' output.
      updater.FindChanges(screen);
      updater.Update(screen, table, pixels.data(), pitch * 4, false);
      const std::vector<uint32_t> expected = Reference(screen, table, size.width, size.height);
      ExpectSame(pixels, expected, size.width, size.height, "Update");
      // Every output pixel that changed lies in a rectangle to send.
      std::vector<bool> covered(pixels.size(), false);
      for (const OutputRect& rect : updater.ChangedRects()) {
        // The limit is the width, not the pitch, so a rectangle may not reach into the padding.
        ASSERT_TRUE(rect.x >= 0 && rect.y >= 0 && rect.width > 0 && rect.height > 0 &&
                    rect.x + rect.width <= size.width && rect.y + rect.height <= size.height);
        for (int y = rect.y; y < rect.y + rect.height; ++y) {
          for (int x = rect.x; x < rect.x + rect.width; ++x) {
            covered[static_cast<size_t>(y) * pitch + x] = true;
          }
        }
      }
      for (size_t i = 0; i < pixels.size(); ++i) {
        // A rectangle may cover more than what changed, but a changed pixel outside them all would
        // never be sent.
        if (pixels[i] != before[i] && !covered[i]) {
          FAIL() << size.width << "x" << size.height << " frame " << frame << ": pixel " << i % pitch << ","
                 << i / pitch << " changed outside every rectangle";
        }
      }
      // The same screen again has no changes: the updater now compares with this frame.
      EXPECT_FALSE(updater.FindChanges(screen));
      if (HasFailure()) {
        return;
      }
      before = pixels;
    }
  }
}

TEST(PictureUpdater, AnUnchangedFrameConvertsAndSendsNothing) {
  std::mt19937 random(56);
  Screen screen = RandomScreen(random);
  const ColourTable table = Tables(random).back();
  PictureUpdater updater;
  updater.Resize(960, 720);
  std::vector<uint32_t> pixels(960u * 720u);
  updater.Update(screen, table, pixels.data(), 960 * 4, true);
  // Overwrites the converted picture, so that a pixel written by the second Update drops out of
  // the count below.
  std::fill(pixels.begin(), pixels.end(), Padding);
  screen[64000] ^= 1;  // the hidden band only
  EXPECT_FALSE(updater.FindChanges(screen));
  updater.Update(screen, table, pixels.data(), 960 * 4, false);
  EXPECT_TRUE(updater.ChangedRects().empty());
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), Padding), static_cast<long>(pixels.size()));
}

}  // namespace
}  // namespace velokin
