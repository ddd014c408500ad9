/*
 * Turns symbol counts into Huffman code lengths, and lengths into the codes themselves.
 * HuffmanLengths builds an unrestricted tree with Depths and, while that is deeper than maxBits,
 * flattens the weights and builds again. Only the lengths leave it; CanonicalCodes derives the
 * codes from them alone, so a decoder holding the same lengths arrives at the same codes.
 */
#include "codec/huffman_code.h"

#include <algorithm>
#include <numeric>

namespace velokin {

namespace {

// Plain Huffman depths over the used symbols, by merging the two lightest
// nodes; a node's weight ties are broken by its creation order.
std::vector<int> Depths(const std::vector<uint32_t>& weights, const std::vector<size_t>& used) {
  struct Node {
    uint64_t weight;
    int parent;
  };
  std::vector<Node> nodes;
  for (const size_t symbol : used) {
    nodes.push_back({weights[symbol], -1});
  }
  // Leaves sorted once; merged nodes come out in increasing weight, so two
  // queues give the lightest node at every step.
  std::vector<int> leaves(used.size());
  std::iota(leaves.begin(), leaves.end(), 0);
  std::sort(leaves.begin(), leaves.end(), [&](int a, int b) {
    return nodes[a].weight != nodes[b].weight ? nodes[a].weight < nodes[b].weight : a < b;
  });
  size_t nextLeaf = 0;
  size_t nextMerged = used.size();
  // The merged queue is the tail of nodes, from used.size() on. On equal weight a leaf goes before
  // a merged node: weights 1, 1, 2 merge the two ones first and end with depths 2, 2, 1.
  const auto lightest = [&]() {
    const bool leafFirst = nextLeaf < leaves.size() &&
                           (nextMerged >= nodes.size() || nodes[leaves[nextLeaf]].weight <= nodes[nextMerged].weight);
    return leafFirst ? leaves[nextLeaf++] : static_cast<int>(nextMerged++);
  };
  for (size_t merges = 1; merges < used.size(); ++merges) {
    const int a = lightest();
    const int b = lightest();
    const int parent = static_cast<int>(nodes.size());
    nodes.push_back({nodes[a].weight + nodes[b].weight, -1});
    nodes[a].parent = parent;
    nodes[b].parent = parent;
  }
  std::vector<int> depth(nodes.size(), 0);
  // The root is the last node and keeps depth 0. A parent is created after its children, so going
  // downwards finds its depth already set.
  for (int i = static_cast<int>(nodes.size()) - 2; i >= 0; --i) {
    depth[i] = depth[nodes[i].parent] + 1;
  }
  depth.resize(used.size());
  return depth;
}

}  // namespace

std::vector<uint8_t> HuffmanLengths(const std::vector<uint32_t>& counts, int maxBits) {
  std::vector<uint32_t> weights = counts;
  std::vector<size_t> used;
  for (size_t symbol = 0; symbol < weights.size(); ++symbol) {
    if (weights[symbol] != 0) {
      used.push_back(symbol);
    }
  }
  for (size_t symbol = 0; used.size() < 2 && symbol < weights.size(); ++symbol) {
    if (weights[symbol] == 0) {
      weights[symbol] = 1;
      // Inserting in order keeps used ascending, which makes a tie broken by leaf index a tie
      // broken by symbol.
      used.insert(std::upper_bound(used.begin(), used.end(), symbol), symbol);
    }
  }
  std::vector<uint8_t> lengths(counts.size(), 0);
  for (;;) {
    const std::vector<int> depth = Depths(weights, used);
    if (*std::max_element(depth.begin(), depth.end()) <= maxBits) {
      for (size_t i = 0; i < used.size(); ++i) {
        lengths[used[i]] = static_cast<uint8_t>(depth[i]);
      }
      return lengths;
    }
    // Flatter weights give a shallower tree; every used symbol stays used.
    for (const size_t symbol : used) {
      // Rounding up keeps a weight of 1 at 1, while larger ones draw together: 5 and 2 become 3
      // and 1, then 2 and 1, then equal. The loop can end only if the used symbols number at most
      // 2^maxBits.
      weights[symbol] = (weights[symbol] + 1) / 2;
    }
  }
}

std::vector<uint32_t> CanonicalCodes(const std::vector<uint8_t>& lengths) {
  // Indexed by length, so no length may exceed 16.
  std::vector<uint32_t> perLength(17, 0);
  for (const uint8_t length : lengths) {
    perLength[length] += 1;
  }
  perLength[0] = 0;
  std::vector<uint32_t> next(17, 0);
  uint32_t code = 0;
  for (size_t bits = 1; bits < next.size(); ++bits) {
    // The first code of a length follows the last shorter one, with a zero bit appended. Lengths
    // 2, 1, 2 start at 0 for one bit and 2 for two, giving codes 10, 0 and 11 in binary.
    code = (code + perLength[bits - 1]) << 1;
    next[bits] = code;
  }
  std::vector<uint32_t> codes(lengths.size(), 0);
  for (size_t symbol = 0; symbol < lengths.size(); ++symbol) {
    if (lengths[symbol] != 0) {
      codes[symbol] = next[lengths[symbol]]++;
    }
  }
  return codes;
}

}  // namespace velokin
