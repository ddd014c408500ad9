// The inflater: every block kind, a history that matches may reach into,
// a limit on what comes out, and zlib's own refusals, so a stream is read
// here exactly when any inflater reads it.
#include "codec/deflate.h"

#include <array>
#include <vector>

#include "codec/fixed_deflate.h"

namespace velokin {

namespace {

// Bits read least significant first; reading past the end gives zero bits
// and marks the stream as cut.
class BitReader {
 public:
  explicit BitReader(std::string_view data) : data_(data) {}
  uint32_t Bits(int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
      value |= Bit() << i;
    }
    return value;
  }
  uint32_t Bit() {
    if (byte_ >= data_.size()) {
      ranOut_ = true;
      return 0;
    }
    const uint32_t bit = (static_cast<uint8_t>(data_[byte_]) >> bit_) & 1u;
    if (++bit_ == 8) {
      bit_ = 0;
      ++byte_;
    }
    return bit;
  }
  void ToByte() {
    if (bit_ != 0) {
      bit_ = 0;
      ++byte_;
    }
  }
  bool RanOut() const { return ranOut_; }
  bool AtEnd() const { return byte_ >= data_.size(); }

 private:
  std::string_view data_;
  size_t byte_ = 0;
  int bit_ = 0;
  bool ranOut_ = false;
};

constexpr int MaxCodeBits = 15;

// A canonical Huffman code as counts per length and symbols in code order.
struct Huffman {
  std::array<uint16_t, MaxCodeBits + 1> counts{};
  std::vector<uint16_t> symbols;

  // False for lengths that over-subscribe the code, and, as zlib has it,
  // for an incomplete one: only a code of a single one-bit symbol may leave
  // a code unused (RFC 1951 sends a lone distance code so), and the code of
  // the code lengths must be complete. No lengths at all build a code that
  // decodes nothing.
  bool Build(const uint8_t* lengths, size_t n, bool mayLeaveOne) {
    counts.fill(0);
    for (size_t i = 0; i < n; ++i) {
      counts[lengths[i]] += 1;
    }
    counts[0] = 0;
    int longest = 0;
    int left = 1;
    for (int len = 1; len <= MaxCodeBits; ++len) {
      left = left * 2 - counts[len];
      if (left < 0) {
        return false;
      }
      if (counts[len] != 0) {
        longest = len;
      }
    }
    if (left > 0 && longest != 0 && (!mayLeaveOne || longest != 1)) {
      return false;
    }
    std::array<uint16_t, MaxCodeBits + 2> offsets{};
    for (int len = 1; len <= MaxCodeBits; ++len) {
      offsets[len + 1] = static_cast<uint16_t>(offsets[len] + counts[len]);
    }
    symbols.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
      if (lengths[i] != 0) {
        symbols[offsets[lengths[i]]++] = static_cast<uint16_t>(i);
      }
    }
    return true;
  }

  // -1 when the bits match no code.
  int Decode(BitReader& in) const {
    int code = 0;
    int first = 0;
    int index = 0;
    for (int len = 1; len <= MaxCodeBits; ++len) {
      code |= static_cast<int>(in.Bit());
      const int count = counts[len];
      if (code - count < first) {
        return symbols[index + (code - first)];
      }
      index += count;
      first = (first + count) << 1;
      code <<= 1;
      if (in.RanOut()) {
        return -1;
      }
    }
    return -1;
  }
};

class Inflater {
 public:
  Inflater(std::string_view stream, size_t limit, std::string_view history)
      : in_(stream), limit_(limit + history.size()), out_(history), start_(history.size()) {}

  InflateEnd Run() {
    bool last = false;
    while (!last) {
      last = in_.Bit() != 0;
      const uint32_t kind = in_.Bits(2);
      InflateEnd end = InflateEnd::Broken;
      if (kind == 0) {
        end = Stored();
      } else if (kind == 1) {
        end = FixedBlock();
      } else if (kind == 2) {
        end = DynamicBlock();
      }
      if (end == InflateEnd::TooLong) {
        return end;
      }
      if (in_.RanOut()) {
        return InflateEnd::Cut;
      }
      if (end != InflateEnd::Done) {
        return end;
      }
    }
    return InflateEnd::Done;
  }

  std::string Take() { return out_.substr(start_); }

 private:
  InflateEnd Stored() {
    in_.ToByte();
    const uint32_t length = in_.Bits(16);
    const uint32_t complement = in_.Bits(16);
    if (in_.RanOut() || (length ^ 0xFFFFu) != complement) {
      return InflateEnd::Broken;
    }
    for (uint32_t i = 0; i < length; ++i) {
      const uint32_t byte = in_.Bits(8);
      if (in_.RanOut()) {
        return InflateEnd::Broken;
      }
      if (!Put(static_cast<char>(byte))) {
        return InflateEnd::TooLong;
      }
    }
    return InflateEnd::Done;
  }

  // The fixed distance code has 32 five-bit codes, of which 30 and 31 are
  // never valid: Codes refuses them.
  InflateEnd FixedBlock() {
    std::array<uint8_t, 288 + 32> lengths{};
    for (size_t i = 0; i < 288; ++i) {
      lengths[i] = static_cast<uint8_t>(FixedLiteralBits(static_cast<int>(i)));
    }
    for (size_t i = 288; i < lengths.size(); ++i) {
      lengths[i] = FixedDistanceBits;
    }
    Huffman literals;
    Huffman distances;
    literals.Build(lengths.data(), 288, false);
    distances.Build(lengths.data() + 288, 32, false);
    return Codes(literals, distances);
  }

  InflateEnd DynamicBlock() {
    const uint32_t literalCount = in_.Bits(5) + 257;
    const uint32_t distanceCount = in_.Bits(5) + 1;
    const uint32_t lengthCodeCount = in_.Bits(4) + 4;
    if (in_.RanOut() || literalCount > 286 || distanceCount > 30) {
      return InflateEnd::Broken;
    }
    static constexpr std::array<uint8_t, 19> Order = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    std::array<uint8_t, 19> lengthCodeLengths{};
    for (uint32_t i = 0; i < lengthCodeCount; ++i) {
      lengthCodeLengths[Order[i]] = static_cast<uint8_t>(in_.Bits(3));
    }
    Huffman lengthCode;
    if (in_.RanOut() || !lengthCode.Build(lengthCodeLengths.data(), lengthCodeLengths.size(), false)) {
      return InflateEnd::Broken;
    }
    std::array<uint8_t, 286 + 30> lengths{};
    const uint32_t total = literalCount + distanceCount;
    for (uint32_t i = 0; i < total;) {
      const int symbol = lengthCode.Decode(in_);
      uint32_t repeat = 1;
      uint8_t value = 0;
      if (symbol < 0) {
        return InflateEnd::Broken;
      } else if (symbol < 16) {
        value = static_cast<uint8_t>(symbol);
      } else if (symbol == 16) {
        if (i == 0) {
          return InflateEnd::Broken;
        }
        value = lengths[i - 1];
        repeat = 3 + in_.Bits(2);
      } else if (symbol == 17) {
        repeat = 3 + in_.Bits(3);
      } else {
        repeat = 11 + in_.Bits(7);
      }
      if (i + repeat > total) {
        return InflateEnd::Broken;
      }
      for (uint32_t k = 0; k < repeat; ++k) {
        lengths[i++] = value;
      }
    }
    if (lengths[256] == 0) {
      return InflateEnd::Broken;  // a block must be able to end
    }
    Huffman literals;
    Huffman distances;
    if (!literals.Build(lengths.data(), literalCount, true) ||
        !distances.Build(lengths.data() + literalCount, distanceCount, true)) {
      return InflateEnd::Broken;
    }
    return Codes(literals, distances);
  }

  InflateEnd Codes(const Huffman& literals, const Huffman& distances) {
    for (;;) {
      const int symbol = literals.Decode(in_);
      if (symbol < 0 || in_.RanOut()) {
        return InflateEnd::Broken;
      }
      if (symbol < 256) {
        if (!Put(static_cast<char>(symbol))) {
          return InflateEnd::TooLong;
        }
        continue;
      }
      if (symbol == 256) {
        return InflateEnd::Done;
      }
      const size_t code = static_cast<size_t>(symbol - 257);
      if (code >= DeflateLengthBase.size()) {
        return InflateEnd::Broken;
      }
      const size_t length = DeflateLengthBase[code] + in_.Bits(DeflateLengthExtra[code]);
      const int dcode = distances.Decode(in_);
      if (dcode < 0 || static_cast<size_t>(dcode) >= DeflateDistanceBase.size()) {
        return InflateEnd::Broken;
      }
      const size_t distance = DeflateDistanceBase[dcode] + in_.Bits(DeflateDistanceExtra[dcode]);
      if (in_.RanOut() || distance > out_.size()) {
        return InflateEnd::Broken;
      }
      for (size_t k = 0; k < length; ++k) {
        if (!Put(out_[out_.size() - distance])) {
          return InflateEnd::TooLong;
        }
      }
    }
  }

  bool Put(char c) {
    if (out_.size() >= limit_) {
      return false;
    }
    out_.push_back(c);
    return true;
  }

  BitReader in_;
  size_t limit_;     // counts the history too
  std::string out_;  // the history, then what the stream gives
  size_t start_;
};

}  // namespace

Inflated Inflate(std::string_view stream, size_t limit, std::string_view history) {
  Inflater inflater(stream, limit, history);
  Inflated result;
  result.end = inflater.Run();
  if (result.end == InflateEnd::Done) {
    result.data = inflater.Take();
  }
  return result;
}

}  // namespace velokin
