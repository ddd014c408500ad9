// A small picture for driver tests: sky above, a solid ledge and ground, and
// a solid band at the bottom, PCX-coded the way the loader reads it.
#pragma once

#include <cstdint>
#include <vector>

#include "screen/screen.h"

namespace velokin {

Screen TestPicturePixels();
std::vector<uint8_t> EncodeTestPcx(const Screen& pixels, uint8_t paletteLevel);
std::vector<uint8_t> TestPictureFile();

}  // namespace velokin
