/*
 * Turns palette indices into RGB bytes, row by row, with integer division picking the source
 * pixel: at scale 3, output columns 0 to 2 all read canvas column 0.
 */
#include "tools/picture/preview.h"

namespace velokin {

std::vector<uint8_t> ScaledRgb(const Canvas& canvas, int scale) {
  const int width = PictureWidth * scale;
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * PictureHeight * scale * 3);
  for (int y = 0; y < PictureHeight * scale; ++y) {
    for (int x = 0; x < width; ++x) {
      const int index = canvas.At(x / scale, y / scale);
      for (int k = 0; k < 3; ++k) {
        rgb[(static_cast<size_t>(y) * width + x) * 3 + k] = canvas.PaletteData()[static_cast<size_t>(index * 3 + k)];
      }
    }
  }
  return rgb;
}

}  // namespace velokin
