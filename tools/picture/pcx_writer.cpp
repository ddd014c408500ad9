// Run-length coding keeps every run inside its row and codes a lone pixel as
// itself unless its value would read as a run flag.
#include "tools/picture/pcx_writer.h"

#include <cstddef>
#include <stdexcept>

namespace velokin {

namespace {

void PutWord(std::array<uint8_t, PcxFileHeaderBytes>& header, int at, int value) {
  header[at] = static_cast<uint8_t>(value & 0xFF);
  header[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

}  // namespace

std::vector<uint8_t> EncodePcxRow(const uint8_t* row, int width) {
  std::vector<uint8_t> codes;
  int x = 0;
  while (x < width) {
    const uint8_t value = row[x];
    int count = 1;
    while (x + count < width && row[x + count] == value && count < PcxMaxRunPixels) {
      ++count;
    }
    if (count == 1 && value < PcxRunFlag) {
      codes.push_back(value);
    } else {
      codes.push_back(static_cast<uint8_t>(PcxRunFlag | count));
      codes.push_back(value);
    }
    x += count;
  }
  return codes;
}

std::array<uint8_t, PcxFileHeaderBytes> PcxHeader(int width, int height) {
  constexpr int DotsPerInch = 72;
  std::array<uint8_t, PcxFileHeaderBytes> header{};
  header[0] = 10;  // ZSoft
  header[1] = 5;   // version 5: 256-colour palette at the end
  header[2] = 1;   // run-length coding
  header[3] = 8;   // bits per pixel and plane
  PutWord(header, 4, 0);
  PutWord(header, 6, 0);
  PutWord(header, 8, width - 1);
  PutWord(header, 10, height - 1);
  PutWord(header, 12, DotsPerInch);
  PutWord(header, 14, DotsPerInch);
  header[65] = 1;              // one plane
  PutWord(header, 66, width);  // bytes per row
  PutWord(header, 68, 1);      // colour palette
  PutWord(header, 70, width);
  PutWord(header, 72, height);
  return header;
}

std::vector<uint8_t> EncodePcx(const uint8_t* pixels, int width, int height, const PaletteRgb8& palette) {
  if (width % 2 != 0) {
    throw std::invalid_argument("PCX rows hold an even number of bytes");
  }
  const std::array<uint8_t, PcxFileHeaderBytes> header = PcxHeader(width, height);
  std::vector<uint8_t> file(header.begin(), header.end());
  for (int y = 0; y < height; ++y) {
    const std::vector<uint8_t> codes = EncodePcxRow(pixels + static_cast<ptrdiff_t>(y) * width, width);
    file.insert(file.end(), codes.begin(), codes.end());
  }
  file.push_back(PcxPaletteMarker);
  file.insert(file.end(), palette.begin(), palette.end());
  return file;
}

}  // namespace velokin
