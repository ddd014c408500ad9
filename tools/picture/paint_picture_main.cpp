// velokin_paint_picture ASSETS PICTURE PREVIEW: paints the picture described
// in ASSETS and writes it as a PCX file and as a PNG preview at 3x.
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/picture/png_writer.h"
#include "tools/picture/painter.h"
#include "tools/picture/pcx_writer.h"
#include "tools/picture/preview.h"

namespace {

constexpr int PreviewScale = 3;
// The limit counts the marker byte and the 768 palette bytes too, so the row codes themselves may
// take up to 63231 bytes.
constexpr size_t MostBytesAfterHeader = 64000;  // what the intro's loader holds

// Replaces an existing file. The one check after the write also covers a failed open, because
// writing to a stream already in a failed state does nothing.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file) {
    throw std::runtime_error(path + ": cannot write");
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The program name plus three paths. Wrong usage exits with 2, a failure while working with 1.
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s ASSETS_FOLDER PICTURE.PCX PREVIEW.PNG\n", argv[0]);
    return 2;
  }
  try {
    const velokin::Canvas canvas = velokin::PaintPicture(argv[1]);
    const std::vector<uint8_t> pcx = velokin::EncodePcx(canvas.PixelData().data(), velokin::PictureWidth,
                                                        velokin::PictureHeight, canvas.PaletteData());
    const size_t afterHeader = pcx.size() - velokin::PcxFileHeaderBytes;
    // Checked before either file is written, so an oversized picture leaves earlier output as it
    // was. The advice about 192 comes from the run flag 0xC0: a lone pixel of that value or above
    // takes two bytes, and dithering breaks runs into lone pixels.
    if (afterHeader > MostBytesAfterHeader) {
      throw std::runtime_error("the picture codes to " + std::to_string(afterHeader) +
                               " bytes after the header, more than " + std::to_string(MostBytesAfterHeader) +
                               ": use fewer dithered colours of 192 or more");
    }
    WriteFile(argv[2], pcx);
    WriteFile(argv[3], velokin::EncodePng(velokin::PictureWidth * PreviewScale, velokin::PictureHeight * PreviewScale,
                                          velokin::ScaledRgb(canvas, PreviewScale)));
    std::printf("picture: %zu bytes after the header\n", afterHeader);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "velokin_paint_picture: %s\n", error.what());
    return 1;
  }
  return 0;
}
