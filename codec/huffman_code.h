// Length-limited canonical Huffman codes for the compressor's dynamic
// blocks, built the same way on every host: ties are broken by symbol, never
// by the order a library's sort happens to leave.
#pragma once

#include <cstdint>
#include <vector>

namespace velokin {

// The code length of every symbol (0 for the unused), none over maxBits.
// Fewer than two used symbols still get a complete code of two one-bit
// codes (the first unused symbols stand in), which every inflater reads.
std::vector<uint8_t> HuffmanLengths(const std::vector<uint32_t>& counts, int maxBits);

// The canonical codes of those lengths (RFC 1951, 3.2.2).
std::vector<uint32_t> CanonicalCodes(const std::vector<uint8_t>& lengths);

}  // namespace velokin
