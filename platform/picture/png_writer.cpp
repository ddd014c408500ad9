// PNG layout: signature, IHDR, one IDAT holding a zlib stream of our own
// deflate (repeats of the pixel before and the row above), IEND. Every row
// starts with filter 0.
#include "platform/picture/png_writer.h"

#include <string>

#include "platform/picture/deflate_writer.h"

namespace velokin {

namespace {

void PutBigEndian32(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value >> 24));
  out.push_back(static_cast<uint8_t>(value >> 16));
  out.push_back(static_cast<uint8_t>(value >> 8));
  out.push_back(static_cast<uint8_t>(value));
}

// The length counts the body alone, while the checksum covers type and body but not the length;
// typeAt marks where it starts.
void PutChunk(std::vector<uint8_t>& out, const std::string& type, const std::vector<uint8_t>& body) {
  PutBigEndian32(out, static_cast<uint32_t>(body.size()));
  const size_t typeAt = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), body.begin(), body.end());
  PutBigEndian32(out, Crc32(out.data() + typeAt, out.size() - typeAt));
}

std::vector<uint8_t> Zlib(const std::vector<uint8_t>& raw, size_t pixelBytes, size_t rowBytes) {
  std::vector<uint8_t> z = {0x78, 0x01};  // deflate, 32 KiB window, check bits valid
  const std::vector<uint8_t> deflated = DeflatePicture(raw, pixelBytes, rowBytes);
  z.insert(z.end(), deflated.begin(), deflated.end());
  PutBigEndian32(z, Adler32(raw.data(), raw.size()));
  return z;
}

// colourType 2: truecolour, 3 bytes a pixel; 6: with alpha, 4 bytes.
std::vector<uint8_t> Encode(int width, int height, const std::vector<uint8_t>& rgb, uint8_t colourType) {
  const size_t pixelBytes = colourType == 6 ? 4 : 3;
  const size_t rowBytes = static_cast<size_t>(width) * pixelBytes;
  std::vector<uint8_t> raw;
  raw.reserve((rowBytes + 1) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // filter type None
    const auto row = rgb.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<size_t>(y));
    raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
  }

  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBigEndian32(header, static_cast<uint32_t>(width));
  PutBigEndian32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, colourType, 0, 0, 0});  // 8 bits, deflate, no filter set, no interlace
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", Zlib(raw, pixelBytes, rowBytes + 1));
  PutChunk(png, "IEND", {});
  return png;
}

}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgb) {
  return Encode(width, height, rgb, 2);
}

std::vector<uint8_t> EncodePngRgba(int width, int height, const std::vector<uint8_t>& rgba) {
  return Encode(width, height, rgba, 6);
}

}  // namespace velokin
