/*
 * Decodes the picture file and paints the canvas once each, on first use, then hands out
 * references to those shared objects.
 */
#include "built_picture.h"

#include <fstream>
#include <iterator>

#include "screen/pcx.h"
#include "tools/picture/painter.h"

namespace velokin {

const BuiltPicture& TheBuiltPicture() {
  static const BuiltPicture picture = [] {
    BuiltPicture loaded;
    std::ifstream file(VELOKIN_PICTURE_FILE, std::ios::binary);
    loaded.file.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // A missing or header-only file skips decoding, so screen and palette stay zeroed and the size
    // subtraction cannot wrap.
    if (loaded.file.size() > PcxHeaderBytes) {
      DecodePcxData(loaded.file.data() + PcxHeaderBytes, loaded.file.size() - PcxHeaderBytes, loaded.palette,
                    loaded.screen);
    }
    return loaded;
  }();
  return picture;
}

const Canvas& ThePaintedCanvas() {
  static const Canvas canvas = PaintPicture(VELOKIN_PICTURE_ASSETS);
  return canvas;
}

}  // namespace velokin
