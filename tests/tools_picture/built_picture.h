// The picture file the build painted, read once and decoded by our loader,
// and the painter's own canvas for the same scene.
#pragma once

#include <cstdint>
#include <vector>

#include "screen/screen.h"
#include "tools/picture/canvas.h"

namespace velokin {

struct BuiltPicture {
  std::vector<uint8_t> file;  // the whole file, header included
  Screen screen{};            // as the loader decodes it
  Palette palette{};          // 6-bit levels
  int At(int x, int y) const { return screen[static_cast<size_t>(y * ScreenWidth + x)]; }
};

const BuiltPicture& TheBuiltPicture();
const Canvas& ThePaintedCanvas();

}  // namespace velokin
