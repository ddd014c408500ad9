// velokin.002 as a file: other programs must open it, and our loader must
// get back exactly what the painter painted.
#include <gtest/gtest.h>

#include "built_picture.h"
#include "image_magick.h"
#include "screen/pcx.h"

namespace velokin {
namespace {

// Low byte first, so the bytes 63 and 1 give 319. The caller makes sure that at + 1 lies inside
// the file.
int Word(const std::vector<uint8_t>& file, size_t at) { return file[at] | (file[at + 1] << 8); }

TEST(PictureFile, HeaderIsAVersion5HeaderOfOne8BitPlane) {
  const std::vector<uint8_t>& file = TheBuiltPicture().file;
  ASSERT_GT(file.size(), PcxHeaderBytes);
  EXPECT_EQ(file[0], 10) << "manufacturer";
  EXPECT_EQ(file[1], 5) << "version";
  EXPECT_EQ(file[2], 1) << "run-length coding";
  EXPECT_EQ(file[3], 8) << "bits per pixel";
  EXPECT_EQ(Word(file, 4), 0);
  EXPECT_EQ(Word(file, 6), 0);
  // The right and bottom edges are inclusive: 319 and 199 mean 320 by 200 pixels.
  EXPECT_EQ(Word(file, 8), 319);
  EXPECT_EQ(Word(file, 10), 199);
  EXPECT_EQ(file[65], 1) << "planes";
  EXPECT_EQ(Word(file, 66), 320) << "bytes per row";
  EXPECT_EQ(Word(file, 68), 1) << "colour palette";
  for (size_t at = 74; at < PcxHeaderBytes; ++at) {
    EXPECT_EQ(file[at], 0) << "filler byte " << at;
  }
}

// Follows the codes the way the intro's loader does, checking that each row
// ends exactly at column 320, and finds the marker and palette behind them.
TEST(PictureFile, RowsEndOnRowEndsAndMarkerAndPaletteCloseTheFile) {
  const std::vector<uint8_t>& file = TheBuiltPicture().file;
  // The sizes are unsigned, so a file shorter than its header would wrap to a huge number and fail
  // here too.
  ASSERT_LE(file.size() - PcxHeaderBytes, PcxWorkBufferBytes);
  size_t pos = PcxHeaderBytes;
  for (int row = 0; row < ScreenHeight; ++row) {
    int x = 0;
    while (x < ScreenWidth) {
      ASSERT_LT(pos + 1, file.size());
      if (file[pos] >= 192) {
        x += file[pos] & 63;
        pos += 2;
      } else {
        x += 1;
        pos += 1;
      }
    }
    // The loop ends at or past column 320, and only a run can overshoot: a run of 5 from column
    // 318 would leave x at 323.
    ASSERT_EQ(x, ScreenWidth) << "a run passes the end of row " << row;
  }
  // After the last row pos must stand on the marker, with exactly 768 palette bytes behind it.
  // This also guards the reads below.
  ASSERT_EQ(file.size(), pos + 1 + 768);
  EXPECT_EQ(file[pos], 12) << "palette marker";
  for (size_t at = pos + 1; at < file.size(); ++at) {
    // Only multiples of four survive the shift to six bits: 250 would come back as 248.
    EXPECT_EQ(file[at] % 4, 0) << "palette level at byte " << at << " loses bits in the 6-bit DAC";
  }
}

TEST(PictureFile, OurLoaderReadsBackThePaintersPixelsAndPalette) {
  const BuiltPicture& picture = TheBuiltPicture();
  const Canvas& canvas = ThePaintedCanvas();
  for (int y = 0; y < ScreenHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      ASSERT_EQ(picture.At(x, y), canvas.At(x, y)) << "pixel (" << x << ", " << y << ")";
    }
  }
  for (size_t i = 0; i < 768; ++i) {
    // The canvas keeps 8-bit levels and the loaded palette 6-bit ones, hence the shift.
    EXPECT_EQ(picture.palette[i], canvas.PaletteData()[i] >> 2) << "palette byte " << i;
  }
}

TEST(PictureFile, ImageMagickDecodesTheSamePixels) {
  if (!HaveConvert()) {
    GTEST_SKIP() << "ImageMagick's convert was not found";
  }
  const std::vector<uint8_t> rgb = ConvertToRgb(VELOKIN_PICTURE_FILE);
  const Canvas& canvas = ThePaintedCanvas();
  // A failed convert gives an empty vector, which must stop the test before the loops index into
  // it.
  ASSERT_EQ(rgb.size(), static_cast<size_t>(ScreenWidth) * ScreenHeight * 3);
  for (int y = 0; y < ScreenHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      for (int k = 0; k < 3; ++k) {
        // Convert returns colours, not indices, so each canvas index is looked up in the 8-bit
        // palette, with no shift. Two indices of the same colour would pass as equal here; the
        // loader test above tells them apart.
        ASSERT_EQ(rgb[static_cast<size_t>((y * ScreenWidth + x) * 3 + k)],
                  canvas.PaletteData()[static_cast<size_t>(canvas.At(x, y) * 3 + k)])
            << "pixel (" << x << ", " << y << ") channel " << k;
      }
    }
  }
}

}  // namespace
}  // namespace velokin
