#include "codec/fixed_deflate.h"

namespace velokin {

namespace {

constexpr int EndOfBlock = 256;

template <size_t N>
size_t CodeFor(const std::array<uint16_t, N>& base, size_t value) {
  size_t code = 0;
  while (code + 1 < N && base[code + 1] <= value) {
    ++code;
  }
  return code;
}

}  // namespace

FixedDeflateBlock::FixedDeflateBlock() {
  Bits(1, 1);  // BFINAL: the only block
  Bits(1, 2);  // BTYPE 01: fixed Huffman codes
}

void FixedDeflateBlock::Bits(uint32_t value, int count) {
  pending_ |= value << filled_;
  filled_ += count;
  while (filled_ >= 8) {
    out_.push_back(static_cast<uint8_t>(pending_));
    pending_ >>= 8;
    filled_ -= 8;
  }
}

void FixedDeflateBlock::Code(uint32_t code, int length) {
  uint32_t reversed = 0;
  for (int i = 0; i < length; ++i) {
    reversed = (reversed << 1) | ((code >> i) & 1u);
  }
  Bits(reversed, length);
}

// The fixed literal/length code of RFC 1951, 3.2.6.
void FixedDeflateBlock::Symbol(int symbol) {
  if (symbol < 144) {
    Code(0x30 + symbol, 8);
  } else if (symbol < 256) {
    Code(0x190 + symbol - 144, 9);
  } else if (symbol < 280) {
    Code(symbol - 256, 7);
  } else {
    Code(0xC0 + symbol - 280, 8);
  }
}

void FixedDeflateBlock::Literal(uint8_t byte) { Symbol(byte); }

void FixedDeflateBlock::Match(size_t length, size_t distance) {
  const size_t lengthCode = CodeFor(DeflateLengthBase, length);
  Symbol(static_cast<int>(257 + lengthCode));
  Bits(static_cast<uint32_t>(length - DeflateLengthBase[lengthCode]), DeflateLengthExtra[lengthCode]);
  const size_t distanceCode = CodeFor(DeflateDistanceBase, distance);
  Code(static_cast<uint32_t>(distanceCode), 5);
  Bits(static_cast<uint32_t>(distance - DeflateDistanceBase[distanceCode]), DeflateDistanceExtra[distanceCode]);
}

std::vector<uint8_t> FixedDeflateBlock::Finish() {
  Symbol(EndOfBlock);
  if (filled_ > 0) {
    out_.push_back(static_cast<uint8_t>(pending_));
  }
  pending_ = 0;
  filled_ = 0;
  return std::move(out_);
}

}  // namespace velokin
