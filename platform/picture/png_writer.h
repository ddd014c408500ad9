// Writes truecolour PNG files, compressed by our own small deflate
// (deflate_writer.h), which every PNG reader accepts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velokin {

// The CRC-32 of PNG chunks (reflected polynomial 0xEDB88320), continued from crc.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);

// The Adler-32 checksum that closes a zlib stream.
uint32_t Adler32(const uint8_t* data, size_t size);

// rgb holds width x height pixels of (red, green, blue), rows top to bottom.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgb);

}  // namespace velokin
