// The checksums of zlib's formats, for PNG files and the greeting's link.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velokin {

// CRC-32 (reflected polynomial 0xEDB88320, as PNG chunks and gzip have it),
// continued from crc.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);

// The Adler-32 checksum that closes a zlib stream.
uint32_t Adler32(const uint8_t* data, size_t size);

}  // namespace velokin
