#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "image_magick.h"
#include "platform/picture/png_writer.h"
#include "tests/support/temp_folder.h"

namespace velokin {
namespace {

const uint8_t* Bytes(const std::string& text) { return reinterpret_cast<const uint8_t*>(text.data()); }

TEST(PngWriter, ChecksumsMatchTheirPublishedCheckValues) {
  const std::string digits = "123456789";
  EXPECT_EQ(Crc32(Bytes(digits), digits.size()), 0xCBF43926u);
  EXPECT_EQ(Adler32(Bytes(digits), digits.size()), 0x091E01DEu);
  EXPECT_EQ(Crc32(nullptr, 0), 0u);
  EXPECT_EQ(Adler32(nullptr, 0), 1u);
}

TEST(PngWriter, CrcContinuesAcrossPieces) {
  const std::string text = "IHDR and the rest";
  const uint32_t whole = Crc32(Bytes(text), text.size());
  EXPECT_EQ(Crc32(Bytes(text) + 4, text.size() - 4, Crc32(Bytes(text), 4)), whole);
}

// Big enough to need several stored blocks of at most 65,535 bytes.
TEST(PngWriter, ImageMagickReadsBackTheSamePixels) {
  if (!HaveConvert()) {
    GTEST_SKIP() << "ImageMagick's convert was not found";
  }
  const int width = 300;
  const int height = 250;
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  for (size_t i = 0; i < rgb.size(); ++i) {
    rgb[i] = static_cast<uint8_t>((i * 7 + i / 900) % 256);
  }
  const std::vector<uint8_t> png = EncodePng(width, height, rgb);
  const TempFolder folder;
  const std::string path = folder.File("png_writer_test.png");
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  EXPECT_EQ(ConvertToRgb(path), rgb);
}

// A picture scaled up by whole pixels, as the screenshots are: runs one
// pixel back and rows repeated (longer than one back-reference can say),
// read back exactly, and far smaller than stored.
TEST(PngWriter, BlockyPicturesShrinkAndReadBackTheSame) {
  if (!HaveConvert()) {
    GTEST_SKIP() << "ImageMagick's convert was not found";
  }
  const int width = 400;  // 80 pixels 5 wide: rows of 1,200 bytes
  const int height = 240;
  std::vector<uint8_t> rgb;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int cell = (y / 6) * 80 + x / 5;
      rgb.insert(rgb.end(), {static_cast<uint8_t>(cell * 37), static_cast<uint8_t>(cell / 7),
                             static_cast<uint8_t>(x < 200 ? 9 : cell)});
    }
  }
  const std::vector<uint8_t> png = EncodePng(width, height, rgb);
  EXPECT_LT(png.size(), rgb.size() / 8);
  const TempFolder folder;
  const std::string path = folder.File("blocky.png");
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  EXPECT_EQ(ConvertToRgb(path), rgb);
}

}  // namespace
}  // namespace velokin
