#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "image_magick.h"
#include "tests/support/temp_folder.h"
#include "tools/picture/png_writer.h"

namespace velokin {
namespace {

const uint8_t* Bytes(const std::string& text) {
  return reinterpret_cast<const uint8_t*>(text.data());
}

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
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                               static_cast<std::streamsize>(png.size()));
  EXPECT_EQ(ConvertToRgb(path), rgb);
}

}  // namespace
}  // namespace velokin
