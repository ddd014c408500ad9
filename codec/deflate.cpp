// The compressor: every match the hash chains offer, then the parse of least
// cost in bits, costed first by the fixed codes and then by the dynamic codes
// the previous parse gave, keeping the shortest stream.
#include "codec/deflate.h"

#include <algorithm>
#include <array>
#include <vector>

#include "codec/deflate_block.h"
#include "codec/fixed_deflate.h"

namespace velokin {

namespace {

constexpr size_t HashSize = 1 << 14;
constexpr size_t MaxChain = 256;  // candidates tried per position: a greeting is at most 16 KiB
constexpr int Rounds = 6;
constexpr uint32_t UnusedBits = 13;  // what a symbol the last parse never used may cost

size_t Hash(std::string_view data, size_t i) {
  const auto b = [&](size_t k) { return static_cast<uint32_t>(static_cast<uint8_t>(data[i + k])); };
  return ((b(0) << 10) ^ (b(1) << 5) ^ b(2)) & (HashSize - 1);
}

// At each position the nearest distance for every match length: lengths
// above the previous entry's and up to this entry's take its distance.
struct Reach {
  uint16_t length;
  uint16_t distance;
};

struct Matches {
  std::vector<uint32_t> first;  // per position of the data, one past the last at the end
  std::vector<Reach> reaches;
};

Matches FindMatches(std::string_view all, size_t start) {
  Matches matches;
  std::vector<int32_t> head(HashSize, -1);
  std::vector<int32_t> previous(all.size(), -1);
  const auto insert = [&](size_t at) {
    if (at + DeflateMinMatch <= all.size()) {
      const size_t h = Hash(all, at);
      previous[at] = head[h];
      head[h] = static_cast<int32_t>(at);
    }
  };
  for (size_t at = 0; at < start; ++at) {
    insert(at);
  }
  for (size_t at = start; at < all.size(); ++at) {
    matches.first.push_back(static_cast<uint32_t>(matches.reaches.size()));
    if (at + DeflateMinMatch <= all.size()) {
      const size_t most = std::min(DeflateMaxMatch, all.size() - at);
      size_t best = DeflateMinMatch - 1;
      int32_t candidate = head[Hash(all, at)];
      for (size_t tries = 0; candidate >= 0 && tries < MaxChain && at - candidate <= DeflateMaxDistance; ++tries) {
        size_t length = 0;
        while (length < most && all[candidate + length] == all[at + length]) {
          ++length;
        }
        if (length > best) {
          best = length;
          matches.reaches.push_back({static_cast<uint16_t>(length), static_cast<uint16_t>(at - candidate)});
          if (length == most) {
            break;
          }
        }
        candidate = previous[candidate];
      }
    }
    insert(at);
  }
  matches.first.push_back(static_cast<uint32_t>(matches.reaches.size()));
  return matches;
}

// Bits per literal, per match length (its symbol and extra bits) and per
// distance code (its symbol and extra bits).
struct Costs {
  std::array<uint32_t, 256> literal{};
  std::array<uint32_t, DeflateMaxMatch + 1> length{};
  std::array<uint32_t, 30> distance{};
};

template <typename BitsOf>
Costs CostsFrom(BitsOf literalBits, BitsOf distanceBits) {
  Costs costs;
  for (int symbol = 0; symbol < 256; ++symbol) {
    costs.literal[symbol] = literalBits(symbol);
  }
  for (size_t length = DeflateMinMatch; length <= DeflateMaxMatch; ++length) {
    const size_t code = DeflateLengthCode(length);
    costs.length[length] = literalBits(static_cast<int>(257 + code)) + DeflateLengthExtra[code];
  }
  for (size_t code = 0; code < costs.distance.size(); ++code) {
    costs.distance[code] = distanceBits(static_cast<int>(code)) + DeflateDistanceExtra[code];
  }
  return costs;
}

Costs FixedCosts() {
  const auto literal = [](int symbol) { return static_cast<uint32_t>(FixedLiteralBits(symbol)); };
  const auto distance = [](int) { return static_cast<uint32_t>(FixedDistanceBits); };
  return CostsFrom<uint32_t (*)(int)>(literal, distance);
}

Costs DynamicCosts(const DeflateCodeLengths& lengths) {
  const auto bits = [](const std::vector<uint8_t>& of) {
    return [&of](int symbol) { return of[symbol] != 0 ? static_cast<uint32_t>(of[symbol]) : UnusedBits; };
  };
  return CostsFrom(bits(lengths.literals), bits(lengths.distances));
}

// The cheapest way through the data: cheapest[i] is the least cost of its
// first i bytes, and the token that reaches i at that cost.
std::vector<DeflateToken> Parse(std::string_view data, const Matches& matches, const Costs& costs) {
  const size_t n = data.size();
  std::vector<uint32_t> cheapest(n + 1, UINT32_MAX);
  std::vector<DeflateToken> arriving(n + 1);
  cheapest[0] = 0;
  for (size_t at = 0; at < n; ++at) {
    const uint32_t here = cheapest[at];
    const uint8_t byte = static_cast<uint8_t>(data[at]);
    if (here + costs.literal[byte] < cheapest[at + 1]) {
      cheapest[at + 1] = here + costs.literal[byte];
      arriving[at + 1] = {0, 0, byte};
    }
    size_t shorter = DeflateMinMatch - 1;
    for (uint32_t r = matches.first[at]; r < matches.first[at + 1]; ++r) {
      const Reach reach = matches.reaches[r];
      const uint32_t distanceCost = costs.distance[DeflateDistanceCode(reach.distance)];
      for (size_t length = shorter + 1; length <= reach.length; ++length) {
        const uint32_t cost = here + distanceCost + costs.length[length];
        if (cost < cheapest[at + length]) {
          cheapest[at + length] = cost;
          arriving[at + length] = {static_cast<uint16_t>(length), reach.distance, 0};
        }
      }
      shorter = reach.length;
    }
  }
  std::vector<DeflateToken> tokens;
  for (size_t at = n; at > 0;) {
    const DeflateToken token = arriving[at];
    tokens.push_back(token);
    at -= token.length == 0 ? 1 : token.length;
  }
  std::reverse(tokens.begin(), tokens.end());
  return tokens;
}

}  // namespace

std::string Deflate(std::string_view data, std::string_view dictionary) {
  const std::string all = std::string(dictionary) + std::string(data);
  const Matches matches = FindMatches(all, dictionary.size());
  Costs costs = FixedCosts();
  std::vector<uint8_t> shortest;
  for (int round = 0; round < Rounds; ++round) {
    const std::vector<DeflateToken> tokens = Parse(data, matches, costs);
    std::vector<uint8_t> stream = WriteDeflateBlock(tokens, data);
    if (round == 0 || stream.size() < shortest.size()) {
      shortest = std::move(stream);
    }
    costs = DynamicCosts(DynamicCodeLengths(tokens));
  }
  return std::string(shortest.begin(), shortest.end());
}

}  // namespace velokin
