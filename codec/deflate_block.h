// One final deflate block for a parsed text: stored, fixed or dynamic
// Huffman codes, whichever takes the fewest bits.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace velokin {

struct DeflateToken {
  uint16_t length = 0;  // 0: a literal, else DeflateMinMatch..DeflateMaxMatch
  uint16_t distance = 0;
  uint8_t literal = 0;
};

// The code lengths of the literal/length symbols (0..285) and the distances
// (0..29) that a dynamic block for the tokens uses.
struct DeflateCodeLengths {
  std::vector<uint8_t> literals;
  std::vector<uint8_t> distances;
};

DeflateCodeLengths DynamicCodeLengths(const std::vector<DeflateToken>& tokens);

// text is what the tokens spell, for a stored block.
std::vector<uint8_t> WriteDeflateBlock(const std::vector<DeflateToken>& tokens, std::string_view text);

}  // namespace velokin
