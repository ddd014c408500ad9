// The picture as a truecolour image, each pixel blown up to a square block,
// for looking at it without the intro.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/picture/canvas.h"

namespace velokin {

// scale x scale blocks, nearest neighbour: returns width*scale x height*scale RGB.
std::vector<uint8_t> ScaledRgb(const Canvas& canvas, int scale);

}  // namespace velokin
