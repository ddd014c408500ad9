/*
 * Compresses the bytes in one greedy pass. At each position DeflatePicture measures with
 * MatchLength how far the data repeats the row above and the pixel before, then writes the longer
 * repeat through PutMatch or a single byte through PutSymbol. Both end in BitWriter, which
 * collects bits and appends whole bytes to the output, so calls must come in stream order with
 * Flush last.
 */
#include "platform/picture/deflate_writer.h"

#include <array>

namespace velokin {

namespace {

constexpr size_t MinMatch = 3;
constexpr size_t MaxMatch = 258;
constexpr size_t MaxDistance = 32768;
constexpr int EndOfBlock = 256;

constexpr std::array<uint16_t, 29> LengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<uint8_t, 29> LengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint16_t, 30> DistanceBase = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                                   33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                                   1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<uint8_t, 30> DistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                   6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Bits go out least significant first; Huffman codes most significant first.
class BitWriter {
 public:
  explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}

  void Bits(uint32_t value, int count) {
    // At most 7 bits remain from earlier calls, so the 13 extra bits of the longest distance fit
    // easily. value must have no bits above count, or they would corrupt the next field.
    pending_ |= value << filled_;
    filled_ += count;
    while (filled_ >= 8) {
      out_.push_back(static_cast<uint8_t>(pending_));
      pending_ >>= 8;
      filled_ -= 8;
    }
  }

  void Code(uint32_t code, int length) {
    uint32_t reversed = 0;
    // Turns the code round for Bits: the 7-bit code 0000001 becomes 1000000, whose low zeros leave
    // first.
    for (int i = 0; i < length; ++i) {
      reversed = (reversed << 1) | ((code >> i) & 1u);
    }
    Bits(reversed, length);
  }

  void Flush() {
    if (filled_ > 0) {
      out_.push_back(static_cast<uint8_t>(pending_));
    }
    pending_ = 0;
    filled_ = 0;
  }

 private:
  std::vector<uint8_t>& out_;
  uint32_t pending_ = 0;
  int filled_ = 0;
};

// The fixed literal/length code of RFC 1951, 3.2.6.
void PutSymbol(BitWriter& bits, int symbol) {
  if (symbol < 144) {
    bits.Code(0x30 + symbol, 8);
  } else if (symbol < 256) {
    bits.Code(0x190 + symbol - 144, 9);
  } else if (symbol < 280) {
    bits.Code(symbol - 256, 7);
  } else {
    bits.Code(0xC0 + symbol - 280, 8);
  }
}

// Index of the last base not above value. value must be at least base[0], since the caller
// subtracts the base found from it.
template <size_t N>
size_t CodeFor(const std::array<uint16_t, N>& base, size_t value) {
  size_t code = 0;
  while (code + 1 < N && base[code + 1] <= value) {
    ++code;
  }
  return code;
}

// Length 20 at distance 100 gives length code 12 (base 19), so symbol 269 and the remainder 1 in 2
// bits, then distance code 13 (base 97) and the remainder 3 in 5 bits.
void PutMatch(BitWriter& bits, size_t length, size_t distance) {
  const size_t lengthCode = CodeFor(LengthBase, length);
  PutSymbol(bits, static_cast<int>(257 + lengthCode));
  bits.Bits(static_cast<uint32_t>(length - LengthBase[lengthCode]), LengthExtra[lengthCode]);
  const size_t distanceCode = CodeFor(DistanceBase, distance);
  bits.Code(static_cast<uint32_t>(distanceCode), 5);
  bits.Bits(static_cast<uint32_t>(distance - DistanceBase[distanceCode]), DistanceExtra[distanceCode]);
}

// The bytes compared may overlap those being matched, because an inflater copies one byte at a
// time: at distance 3 a long run of one colour repeats itself for up to 258 bytes.
size_t MatchLength(const std::vector<uint8_t>& data, size_t at, size_t distance) {
  size_t length = 0;
  while (length < MaxMatch && at + length < data.size() && data[at + length] == data[at + length - distance]) {
    ++length;
  }
  return length;
}

}  // namespace

std::vector<uint8_t> DeflatePicture(const std::vector<uint8_t>& data, size_t pixelBytes, size_t rowBytes) {
  std::vector<uint8_t> out;
  BitWriter bits(out);
  bits.Bits(1, 1);  // BFINAL: the only block
  bits.Bits(1, 2);  // BTYPE 01: fixed Huffman codes
  size_t at = 0;
  while (at < data.size()) {
    size_t bestLength = 0;
    size_t bestDistance = 0;
    for (size_t distance : {rowBytes, pixelBytes}) {
      // A repeat cannot begin before the data, so the first row can only use the pixel before it.
      // Rows over 32,768 bytes are beyond deflate's reach and leave only the pixel repeat too.
      if (distance == 0 || distance > at || distance > MaxDistance) {
        continue;
      }
      const size_t length = MatchLength(data, at, distance);
      // On a tie the distance tried first, the row above, is kept.
      if (length > bestLength) {
        bestLength = length;
        bestDistance = distance;
      }
    }
    if (bestLength >= MinMatch) {
      PutMatch(bits, bestLength, bestDistance);
      at += bestLength;
    } else {
      PutSymbol(bits, data[at]);
      ++at;
    }
  }
  PutSymbol(bits, EndOfBlock);
  bits.Flush();
  return out;
}

}  // namespace velokin
