// Reads an image file through ImageMagick's convert, an independent decoder,
// as 8-bit RGB. The tests skip when the build found no convert.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velokin {

bool HaveConvert();

// The pixels of path as (red, green, blue) bytes, rows top to bottom; empty
// when convert fails.
std::vector<uint8_t> ConvertToRgb(const std::string& path);

}  // namespace velokin
