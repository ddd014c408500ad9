// Raw deflate (RFC 1951, no zlib or gzip wrapper) for a greeting's text in
// its link: our own compressor, so the same text gives the same bytes on
// every host, and an inflater that stops at a limit and never trusts its
// input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velokin {

// One final block of fixed Huffman codes over greedy matches of 3 to 258
// bytes; deterministic.
std::string Deflate(std::string_view data);

enum class InflateEnd { Done, Broken, TooLong };

struct Inflated {
  InflateEnd end = InflateEnd::Broken;
  std::string data;  // what came out when end is Done
};

// Any of the three block kinds; Broken for data that is not a whole, valid
// stream, TooLong as soon as the output would pass limit bytes.
Inflated Inflate(std::string_view stream, size_t limit);

}  // namespace velokin
