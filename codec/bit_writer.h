// Deflate's bit order (RFC 1951, 3.1.1): values go out least significant
// bit first, Huffman codes most significant bit first.
#pragma once

#include <cstdint>
#include <vector>

namespace velokin {

class BitWriter {
 public:
  void Bits(uint32_t value, int count) {
    pending_ |= static_cast<uint64_t>(value) << filled_;
    filled_ += count;
    while (filled_ >= 8) {
      out_.push_back(static_cast<uint8_t>(pending_));
      pending_ >>= 8;
      filled_ -= 8;
    }
  }

  void Code(uint32_t code, int length) {
    uint32_t reversed = 0;
    for (int i = 0; i < length; ++i) {
      reversed = (reversed << 1) | ((code >> i) & 1u);
    }
    Bits(reversed, length);
  }

  // Fills the last byte up with zero bits.
  void ToByte() {
    if (filled_ > 0) {
      Bits(0, 8 - filled_);
    }
  }

  // Everything written, the last byte filled up.
  std::vector<uint8_t> Finish() {
    ToByte();
    return std::move(out_);
  }

 private:
  std::vector<uint8_t> out_;
  uint64_t pending_ = 0;
  int filled_ = 0;
};

}  // namespace velokin
