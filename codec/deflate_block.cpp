/*
 * Turns a parse into a single final deflate block, stored or coded, whichever takes the fewest
 * bits. Header counts the symbols, derives the dynamic code lengths and packs them into runs.
 * PutTokens then walks the tokens for each of the two codings without a writer to get exact sizes,
 * and once more with one if a coded form wins, so measuring and writing share the same steps.
 * DynamicCodeLengths hands out the lengths from the same Header, for costing a further parse.
 */
#include "codec/deflate_block.h"

#include <array>

#include "codec/bit_writer.h"
#include "codec/fixed_deflate.h"
#include "codec/huffman_code.h"

namespace velokin {

namespace {

constexpr int EndOfBlock = 256;
constexpr size_t LiteralSymbols = 286;
constexpr size_t DistanceSymbols = 30;
constexpr int MaxBits = 15;
constexpr int MaxLengthCodeBits = 7;
constexpr size_t MaxStored = 65535;
// The order in which the block header sends the run symbols' code lengths. Rarely needed ones
// stand last, so Header can cut the zeros off the tail.
constexpr std::array<uint8_t, 19> LengthCodeOrder = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// A code-length symbol (0..18) and its extra bits' value.
struct LengthRun {
  uint8_t symbol;
  uint8_t extra;
};
constexpr std::array<int, 19> LengthRunExtraBits = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 7};

// The lengths as runs: 17 and 18 for zeros, 16 for a repeated length.
std::vector<LengthRun> Runs(const std::vector<uint8_t>& lengths) {
  std::vector<LengthRun> runs;
  for (size_t i = 0; i < lengths.size();) {
    const uint8_t value = lengths[i];
    size_t same = 1;
    while (i + same < lengths.size() && lengths[i + same] == value) {
      ++same;
    }
    i += same;
    if (value == 0) {
      // Symbol 18 covers 11 to 138 zeros and 17 covers 3 to 10. 150 zeros become an 18 for 138 and
      // an 18 for 12; of 140, the last 2 go out as plain zeros.
      while (same >= 11) {
        const size_t take = std::min<size_t>(same, 138);
        runs.push_back({18, static_cast<uint8_t>(take - 11)});
        same -= take;
      }
      if (same >= 3) {
        runs.push_back({17, static_cast<uint8_t>(same - 3)});
        same = 0;
      }
    } else {
      // Symbol 16 repeats the length before it, so the length itself must go first. Eight 5s
      // become a 5, a 16 for six more and a last plain 5.
      runs.push_back({value, 0});
      same -= 1;
      while (same >= 3) {
        const size_t take = std::min<size_t>(same, 6);
        runs.push_back({16, static_cast<uint8_t>(take - 3)});
        same -= take;
      }
    }
    for (; same > 0; --same) {
      runs.push_back({value, 0});
    }
  }
  return runs;
}

struct SymbolCounts {
  std::vector<uint32_t> literals = std::vector<uint32_t>(LiteralSymbols, 0);
  std::vector<uint32_t> distances = std::vector<uint32_t>(DistanceSymbols, 0);
};

SymbolCounts Count(const std::vector<DeflateToken>& tokens) {
  SymbolCounts counts;
  for (const DeflateToken& token : tokens) {
    if (token.length == 0) {
      counts.literals[token.literal] += 1;
    } else {
      counts.literals[257 + DeflateLengthCode(token.length)] += 1;
      counts.distances[DeflateDistanceCode(token.distance)] += 1;
    }
  }
  // No token stands for the end of the block, yet it needs a code. Counting it also keeps
  // literalCount at 257 or more, which the 5-bit field in the header relies on.
  counts.literals[EndOfBlock] += 1;
  return counts;
}

// Writes (or, with no writer, counts) the tokens in the given codes.
template <typename Out>
uint64_t PutTokens(const std::vector<DeflateToken>& tokens, const std::vector<uint8_t>& literalBits,
                   const std::vector<uint32_t>& literalCodes, const std::vector<uint8_t>& distanceBits,
                   const std::vector<uint32_t>& distanceCodes, Out* out) {
  uint64_t bits = 0;
  const auto put = [&](uint32_t value, int count, bool code) {
    bits += static_cast<uint64_t>(count);
    if (out != nullptr) {
      code ? out->Code(value, count) : out->Bits(value, count);
    }
  };
  for (const DeflateToken& token : tokens) {
    if (token.length == 0) {
      put(literalCodes[token.literal], literalBits[token.literal], true);
      continue;
    }
    const size_t lengthCode = DeflateLengthCode(token.length);
    put(literalCodes[257 + lengthCode], literalBits[257 + lengthCode], true);
    // The extra bits are a plain number, so they go through Bits, not Code. Length 14 is symbol
    // 266, whose base is 13, and one extra bit holding 1.
    put(token.length - DeflateLengthBase[lengthCode], DeflateLengthExtra[lengthCode], false);
    const size_t distanceCode = DeflateDistanceCode(token.distance);
    put(distanceCodes[distanceCode], distanceBits[distanceCode], true);
    put(token.distance - DeflateDistanceBase[distanceCode], DeflateDistanceExtra[distanceCode], false);
  }
  put(literalCodes[EndOfBlock], literalBits[EndOfBlock], true);
  return bits;
}

struct DynamicHeader {
  std::vector<uint8_t> literals;
  std::vector<uint8_t> distances;
  std::vector<LengthRun> runs;
  std::vector<uint8_t> runBits;
  size_t literalCount = 0;
  size_t distanceCount = 0;
  size_t lengthCodeCount = 0;

  uint64_t Bits() const {
    // The leading 3 are the final flag and block type, which PutTokens doesn't count; the fixed
    // size adds its own 3. With 18 length codes this comes to 17 + 54 = 71 bits before the runs.
    uint64_t bits = 3 + 5 + 5 + 4 + 3 * lengthCodeCount;
    for (const LengthRun& run : runs) {
      bits += runBits[run.symbol] + LengthRunExtraBits[run.symbol];
    }
    return bits;
  }
};

DynamicHeader Header(const std::vector<DeflateToken>& tokens) {
  const SymbolCounts counts = Count(tokens);
  DynamicHeader header;
  header.literals = HuffmanLengths(counts.literals, MaxBits);
  header.distances = HuffmanLengths(counts.distances, MaxBits);
  header.literalCount = LiteralSymbols;
  while (header.literals[header.literalCount - 1] == 0) {
    --header.literalCount;
  }
  header.distanceCount = DistanceSymbols;
  while (header.distances[header.distanceCount - 1] == 0) {
    --header.distanceCount;
  }
  // Both sets of lengths form one sequence, so a run may cross from the literals into the
  // distances.
  std::vector<uint8_t> all(header.literals.begin(), header.literals.begin() + header.literalCount);
  all.insert(all.end(), header.distances.begin(), header.distances.begin() + header.distanceCount);
  header.runs = Runs(all);
  std::vector<uint32_t> runCounts(19, 0);
  for (const LengthRun& run : header.runs) {
    runCounts[run.symbol] += 1;
  }
  // Each of these lengths is sent in 3 bits, hence the limit of 7.
  header.runBits = HuffmanLengths(runCounts, MaxLengthCodeBits);
  header.lengthCodeCount = LengthCodeOrder.size();
  while (header.runBits[LengthCodeOrder[header.lengthCodeCount - 1]] == 0) {
    --header.lengthCodeCount;
  }
  return header;
}

std::vector<uint8_t> FixedLiteralLengths() {
  // Symbols 286 and 287 are never written but must have lengths, since canonical codes depend on
  // how many codes each length has. Without them the 9-bit codes would start at 396 instead of
  // 400.
  std::vector<uint8_t> lengths(288);
  for (size_t symbol = 0; symbol < lengths.size(); ++symbol) {
    lengths[symbol] = static_cast<uint8_t>(FixedLiteralBits(static_cast<int>(symbol)));
  }
  return lengths;
}

}  // namespace

DeflateCodeLengths DynamicCodeLengths(const std::vector<DeflateToken>& tokens) {
  DynamicHeader header = Header(tokens);
  return {std::move(header.literals), std::move(header.distances)};
}

// The text must be exactly what the tokens spell out: the stored form copies it and ignores the
// tokens.
std::vector<uint8_t> WriteDeflateBlock(const std::vector<DeflateToken>& tokens, std::string_view text) {
  const DynamicHeader dynamic = Header(tokens);
  const std::vector<uint32_t> dynamicLiterals = CanonicalCodes(dynamic.literals);
  const std::vector<uint32_t> dynamicDistances = CanonicalCodes(dynamic.distances);
  const std::vector<uint8_t> fixedLiteralBits = FixedLiteralLengths();
  const std::vector<uint8_t> fixedDistanceBits(DistanceSymbols, FixedDistanceBits);
  const std::vector<uint32_t> fixedLiterals = CanonicalCodes(fixedLiteralBits);
  const std::vector<uint32_t> fixedDistances = CanonicalCodes(fixedDistanceBits);
  BitWriter* const count = nullptr;
  const uint64_t dynamicBits =
      dynamic.Bits() + PutTokens(tokens, dynamic.literals, dynamicLiterals, dynamic.distances, dynamicDistances, count);
  const uint64_t fixedBits =
      3 + PutTokens(tokens, fixedLiteralBits, fixedLiterals, fixedDistanceBits, fixedDistances, count);
  // One byte for the 3 header bits and their padding, four for the length and its complement, then
  // the text: 10 bytes cost 120 bits.
  const uint64_t storedBits = 8 * (1 + 4 + static_cast<uint64_t>(text.size()));

  BitWriter out;
  out.Bits(1, 1);  // BFINAL: the only block
  // The stored length field has 16 bits, so longer text must be coded. On a tie a coded form beats
  // stored, and fixed beats dynamic.
  if (text.size() <= MaxStored && storedBits < fixedBits && storedBits < dynamicBits) {
    out.Bits(0, 2);
    out.ToByte();
    out.Bits(static_cast<uint32_t>(text.size()), 16);
    out.Bits(static_cast<uint32_t>(text.size()) ^ 0xFFFFu, 16);
    for (const char c : text) {
      out.Bits(static_cast<uint8_t>(c), 8);
    }
  } else if (fixedBits <= dynamicBits) {
    out.Bits(1, 2);
    PutTokens(tokens, fixedLiteralBits, fixedLiterals, fixedDistanceBits, fixedDistances, &out);
  } else {
    out.Bits(2, 2);
    out.Bits(static_cast<uint32_t>(dynamic.literalCount - 257), 5);
    out.Bits(static_cast<uint32_t>(dynamic.distanceCount - 1), 5);
    // At least one nonzero length is sent as itself, and symbols 1 to 15 come after the first four
    // in LengthCodeOrder, so this can't go below zero.
    out.Bits(static_cast<uint32_t>(dynamic.lengthCodeCount - 4), 4);
    for (size_t i = 0; i < dynamic.lengthCodeCount; ++i) {
      out.Bits(dynamic.runBits[LengthCodeOrder[i]], 3);
    }
    const std::vector<uint32_t> runCodes = CanonicalCodes(dynamic.runBits);
    for (const LengthRun& run : dynamic.runs) {
      out.Code(runCodes[run.symbol], dynamic.runBits[run.symbol]);
      out.Bits(run.extra, LengthRunExtraBits[run.symbol]);
    }
    PutTokens(tokens, dynamic.literals, dynamicLiterals, dynamic.distances, dynamicDistances, &out);
  }
  return out.Finish();
}

}  // namespace velokin
