// One final deflate block of fixed Huffman codes (RFC 1951, 3.2.6), written
// a literal or a match at a time: what both our compressors emit, the
// picture's for PNG files and the greeting's for its link. The length and
// distance tables serve the greeting's inflater too.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "codec/bit_writer.h"

namespace velokin {

constexpr size_t DeflateMinMatch = 3;
constexpr size_t DeflateMaxMatch = 258;
constexpr size_t DeflateMaxDistance = 32768;

// Base values and extra bits of the length codes 257..285 and the distance
// codes 0..29.
constexpr std::array<uint16_t, 29> DeflateLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                        31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<uint8_t, 29> DeflateLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                        2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint16_t, 30> DeflateDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<uint8_t, 30> DeflateDistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                          6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The codes of a match's length (0..28 for symbols 257..285) and distance
// (0..29).
size_t DeflateLengthCode(size_t length);
size_t DeflateDistanceCode(size_t distance);

// The bits of a literal/length symbol's fixed code (RFC 1951, 3.2.6); every
// fixed distance code has five.
int FixedLiteralBits(int symbol);
constexpr int FixedDistanceBits = 5;

class FixedDeflateBlock {
 public:
  FixedDeflateBlock();  // the block's header: final, fixed codes

  void Literal(uint8_t byte);
  // length DeflateMinMatch..DeflateMaxMatch, distance 1..DeflateMaxDistance
  void Match(size_t length, size_t distance);
  // The end-of-block code, the last byte filled up: the whole stream.
  std::vector<uint8_t> Finish();

 private:
  void Symbol(int symbol);

  BitWriter out_;
};

}  // namespace velokin
