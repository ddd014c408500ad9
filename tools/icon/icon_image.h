// The program's icon: the Christmas tree cut from the picture, scaled to the
// sizes desktops ask for.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/picture/colour_table.h"
#include "screen/screen.h"

namespace velokin {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // (red, green, blue) per pixel, rows top to bottom
};

// The square around the tree (and the snowman before it), as the picture
// shows it through the palette.
RgbImage CutTree(const Screen& screen, const ColourTable& colours);

// image scaled to size x size, each output pixel the average of the source
// area it covers, so small sizes stay smooth and whole multiples stay crisp.
RgbImage ScaleToSquare(const RgbImage& image, int size);

}  // namespace velokin
