// Fuzzes the inflater against zlib's: the first byte chooses how many of
// the next bytes are the history (a preset dictionary), the rest is the
// stream. Both read it the same way or both refuse it, ours never gives
// more than its limit, and what it reads our compressor packs and unpacks
// back to the same bytes, with the same history too.
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "codec/deflate.h"

namespace velokin {
namespace {

constexpr size_t Limit = 1 << 16;
constexpr size_t RoundTripMost = 16 * 1024;  // as large as a greeting: the compressor's work grows with it

void Require(bool holds) {
  if (!holds) {
    __builtin_trap();
  }
}

// Z_STREAM_END and the bytes, or nothing; past the limit counts as refused
// by both only when ours says TooLong.
bool ZlibInflate(const std::string& stream, const std::string& history, std::string& out, bool& over) {
  z_stream z{};
  Require(inflateInit2(&z, -15) == Z_OK);
  if (!history.empty()) {
    inflateSetDictionary(&z, reinterpret_cast<const Bytef*>(history.data()), static_cast<uInt>(history.size()));
  }
  out.assign(Limit + 1, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
  z.avail_in = static_cast<uInt>(stream.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const bool done = inflate(&z, Z_FINISH) == Z_STREAM_END;
  over = z.total_out > Limit;
  out.resize(z.total_out);
  inflateEnd(&z);
  return done && !over;
}

}  // namespace
}  // namespace velokin

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velokin;
  if (size == 0) {
    return 0;
  }
  const size_t historySize = std::min<size_t>(data[0], size - 1);
  const std::string history(reinterpret_cast<const char*>(data) + 1, historySize);
  const std::string stream(reinterpret_cast<const char*>(data) + 1 + historySize, size - 1 - historySize);
  const Inflated ours = Inflate(stream, Limit, history);
  Require(ours.data.size() <= Limit);
  std::string theirs;
  bool over = false;
  const bool zlibRead = ZlibInflate(stream, history, theirs, over);
  if (over) {
    Require(ours.end == InflateEnd::TooLong);
    return 0;
  }
  Require(zlibRead == (ours.end == InflateEnd::Done));
  if (zlibRead) {
    Require(ours.data == theirs);
    if (ours.data.size() <= RoundTripMost) {
      Require(Inflate(Deflate(ours.data, history), Limit, history).data == ours.data);
    }
  }
  return 0;
}
