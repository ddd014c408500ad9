// A small deflate compressor for pictures: one block of fixed Huffman codes
// whose only back-references point one pixel back or one row up. That is
// all a picture scaled up by whole pixels needs (a 320x200 screenshot at
// 1600x1200 shrinks to a fifteenth), and every inflater reads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velokin {

// The deflate stream (RFC 1951, without the zlib wrapper) of data, which
// holds rows of rowBytes bytes whose pixels are pixelBytes wide.
std::vector<uint8_t> DeflatePicture(const std::vector<uint8_t>& data, size_t pixelBytes, size_t rowBytes);

}  // namespace velokin
