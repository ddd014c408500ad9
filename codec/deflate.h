// Raw deflate (RFC 1951, no zlib or gzip wrapper) for a greeting's text in
// its link: our own compressor, so the same text gives the same bytes on
// every host, and an inflater that stops at a limit and never trusts its
// input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velokin {

// One final block, stored or of fixed or dynamic Huffman codes, whichever
// is shortest, over the cheapest parse into literals and matches that a few
// rounds of costing find; deterministic. Matches may reach back into the
// dictionary (as zlib's preset dictionary, of at most 32 KiB less the
// data), which the inflater must then be given as history.
std::string Deflate(std::string_view data, std::string_view dictionary = {});

// Cut: the stream stops before its last block ends; Broken: it holds what
// no deflate stream holds.
enum class InflateEnd { Done, Cut, Broken, TooLong };

struct Inflated {
  InflateEnd end = InflateEnd::Broken;
  std::string data;  // what came out when end is Done
};

// Any of the three block kinds; Cut or Broken for data that is not a whole,
// valid stream (what zlib refuses), TooLong as soon as the output would pass limit
// bytes. history: the bytes before the stream, as a preset dictionary.
Inflated Inflate(std::string_view stream, size_t limit, std::string_view history = {});

}  // namespace velokin
