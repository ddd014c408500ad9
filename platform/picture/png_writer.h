// Writes truecolour PNG files (with or without alpha), compressed by our own small deflate
// (deflate_writer.h), which every PNG reader accepts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "codec/checksums.h"

namespace velokin {

// rgb holds width x height pixels of (red, green, blue), rows top to bottom.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgb);
// rgba: (red, green, blue, alpha) a pixel, alpha not premultiplied.
std::vector<uint8_t> EncodePngRgba(int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace velokin
