// PNG layout: signature, IHDR, one IDAT holding a zlib stream of our own
// deflate (repeats of the pixel before and the row above), IEND. Every row
// starts with filter 0.
#include "platform/picture/png_writer.h"

#include <array>
#include <string>

#include "platform/picture/deflate_writer.h"

namespace velokin {

namespace {

constexpr size_t PixelBytes = 3;

// Entry n is what eight single-bit steps make of the byte n, so Crc32 can take a whole byte with
// one lookup.
std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) {
      c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    table[n] = c;
  }
  return table;
}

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

// The checksum is taken over the raw bytes, not the deflated ones, and is stored high byte first.
std::vector<uint8_t> Zlib(const std::vector<uint8_t>& raw, size_t rowBytes) {
  std::vector<uint8_t> z = {0x78, 0x01};  // deflate, 32 KiB window, check bits valid
  const std::vector<uint8_t> deflated = DeflatePicture(raw, PixelBytes, rowBytes);
  z.insert(z.end(), deflated.begin(), deflated.end());
  PutBigEndian32(z, Adler32(raw.data(), raw.size()));
  return z;
}

}  // namespace

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc) {
  static const std::array<uint32_t, 256> table = MakeCrcTable();
  // This inversion undoes the one at the end of an earlier call, so passing that result as crc
  // continues the sum: two pieces in turn give the same value as both at once.
  uint32_t c = crc ^ 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) {
    c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  }
  return c ^ 0xFFFFFFFFu;
}

uint32_t Adler32(const uint8_t* data, size_t size) {
  constexpr uint32_t Modulus = 65521;
  uint32_t a = 1;
  uint32_t b = 0;
  for (size_t i = 0; i < size; ++i) {
    // Reducing at every step keeps both sums below 65,521, so each fits its 16-bit half. A single
    // byte 1 gives a = 2 and b = 2, hence 0x00020002.
    a = (a + data[i]) % Modulus;
    b = (b + a) % Modulus;
  }
  return (b << 16) | a;
}

// rgb must hold at least width x height x 3 bytes, since the rows are copied out by position
// without a check of its size.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgb) {
  const size_t rowBytes = static_cast<size_t>(width) * PixelBytes;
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
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, truecolour, deflate, no filter set, no interlace
  PutChunk(png, "IHDR", header);
  // The filter byte counts as part of the row, or the compressor would look for the row above one
  // byte off: at 320 pixels the distance is 961, not 960.
  PutChunk(png, "IDAT", Zlib(raw, rowBytes + 1));
  PutChunk(png, "IEND", {});
  return png;
}

}  // namespace velokin
