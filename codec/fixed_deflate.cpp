/*
 * Writes a whole deflate stream as one block: the constructor puts down the header, Literal and
 * Match append in text order, and Finish must come last, since a decoder stops at the end-of-block
 * code.
 */
#include "codec/fixed_deflate.h"

namespace velokin {

namespace {

constexpr int EndOfBlock = 256;

template <size_t N>
size_t CodeFor(const std::array<uint16_t, N>& base, size_t value) {
  // The last base not above the value wins: length 14 lies between bases 13 and 15, so it gets
  // code 9, and Match sends the remaining 1 as an extra bit.
  size_t code = 0;
  while (code + 1 < N && base[code + 1] <= value) {
    ++code;
  }
  return code;
}

}  // namespace

size_t DeflateLengthCode(size_t length) { return CodeFor(DeflateLengthBase, length); }

size_t DeflateDistanceCode(size_t distance) { return CodeFor(DeflateDistanceBase, distance); }

int FixedLiteralBits(int symbol) { return symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8; }

FixedDeflateBlock::FixedDeflateBlock() {
  out_.Bits(1, 1);  // BFINAL: the only block
  out_.Bits(1, 2);  // BTYPE 01: fixed Huffman codes
}

// The fixed literal/length code of RFC 1951, 3.2.6.
void FixedDeflateBlock::Symbol(int symbol) {
  // Each offset makes first + symbol the code itself: 65 gives 0x71 in eight bits, 256 gives 0 in
  // seven.
  const int first = symbol < 144 ? 0x30 : symbol < 256 ? 0x190 - 144 : symbol < 280 ? -256 : 0xC0 - 280;
  out_.Code(static_cast<uint32_t>(first + symbol), FixedLiteralBits(symbol));
}

void FixedDeflateBlock::Literal(uint8_t byte) { Symbol(byte); }

void FixedDeflateBlock::Match(size_t length, size_t distance) {
  const size_t lengthCode = DeflateLengthCode(length);
  Symbol(static_cast<int>(257 + lengthCode));
  out_.Bits(static_cast<uint32_t>(length - DeflateLengthBase[lengthCode]), DeflateLengthExtra[lengthCode]);
  const size_t distanceCode = DeflateDistanceCode(distance);
  out_.Code(static_cast<uint32_t>(distanceCode), FixedDistanceBits);
  out_.Bits(static_cast<uint32_t>(distance - DeflateDistanceBase[distanceCode]), DeflateDistanceExtra[distanceCode]);
}

std::vector<uint8_t> FixedDeflateBlock::Finish() {
  Symbol(EndOfBlock);
  return out_.Finish();
}

}  // namespace velokin
