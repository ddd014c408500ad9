// Our inflater against zlib's on many streams: whole ones of every kind
// zlib makes, the same damaged in every way, and random block headers;
// where zlib reads a stream we read the same bytes, and where it refuses
// one we do too. And zlib reads what our compressor makes, with the link's
// dictionary too.
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

#include "codec/bit_writer.h"
#include "codec/deflate.h"
#include "tests/support/random_bytes.h"

namespace velokin {
namespace {

constexpr size_t Limit = 1 << 20;

struct ZlibRead {
  bool done = false;
  bool tooLong = false;
  std::string data;
};

ZlibRead ZlibInflate(const std::string& stream, const std::string& dictionary = "") {
  z_stream z{};
  EXPECT_EQ(inflateInit2(&z, -15), Z_OK);
  if (!dictionary.empty()) {
    inflateSetDictionary(&z, reinterpret_cast<const Bytef*>(dictionary.data()), static_cast<uInt>(dictionary.size()));
  }
  std::string out(Limit + 1, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
  z.avail_in = static_cast<uInt>(stream.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int result = inflate(&z, Z_FINISH);
  ZlibRead read;
  read.done = result == Z_STREAM_END && z.total_out <= Limit;
  read.tooLong = z.total_out > Limit;
  out.resize(z.total_out);
  read.data = std::move(out);
  inflateEnd(&z);
  return read;
}

std::string ZlibDeflate(const std::string& data, int level, int strategy) {
  z_stream z{};
  EXPECT_EQ(deflateInit2(&z, level, Z_DEFLATED, -15, 8, strategy), Z_OK);
  std::string out(deflateBound(&z, data.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

std::string Words(std::mt19937& random, size_t n) {
  static const char* words[] = {"snow", "star", "Merry", "Christmas", "and", "a", "happy", "new", "year", "\n", "!"};
  std::string out;
  while (out.size() < n) {
    out += words[random() % 11];
    out += random() % 4 == 0 ? "\n" : " ";
  }
  return out;
}

// Returns whether both agreed; counts what zlib read.
bool Agree(const std::string& stream, int& read) {
  const ZlibRead theirs = ZlibInflate(stream);
  const Inflated ours = Inflate(stream, Limit);
  if (theirs.tooLong) {
    return ours.end == InflateEnd::TooLong;
  }
  read += theirs.done ? 1 : 0;
  return theirs.done == (ours.end == InflateEnd::Done) && (!theirs.done || ours.data == theirs.data);
}

TEST(InflateAgainstZlib, ReadsWhatZlibReadsAndRefusesWhatItRefuses) {
  std::mt19937 random(32);
  std::vector<std::string> whole;
  const int strategies[] = {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_HUFFMAN_ONLY, Z_RLE, Z_FIXED};
  for (int i = 0; i < 60; ++i) {
    const std::string data = i % 3 == 2 ? RandomBytes(random, random() % 300) : Words(random, random() % 2000);
    whole.push_back(ZlibDeflate(data, static_cast<int>(random() % 10), strategies[random() % 5]));
    whole.push_back(Deflate(data));
  }
  int streams = 0;
  int read = 0;
  for (const std::string& stream : whole) {
    std::vector<std::string> variants = {stream};
    for (int k = 0; k < 40; ++k) {
      std::string bent = stream;
      for (int flips = 1 + static_cast<int>(random() % 3); flips > 0 && !bent.empty(); --flips) {
        bent[random() % bent.size()] ^= static_cast<char>(1u << (random() % 8));
      }
      variants.push_back(bent);
      variants.push_back(stream.substr(0, random() % (stream.size() + 1)));
    }
    for (const std::string& variant : variants) {
      ++streams;
      EXPECT_TRUE(Agree(variant, read)) << "stream " << streams;
    }
  }
  // Random dynamic block headers: most code lengths there are incomplete
  // or over-subscribed codes.
  for (int k = 0; k < 8000; ++k) {
    std::string header = RandomBytes(random, 8 + random() % 120);
    header[0] = static_cast<char>((header[0] & ~0x07) | 0x05);  // final, dynamic codes
    ++streams;
    EXPECT_TRUE(Agree(header, read)) << "header " << k;
  }
  EXPECT_GT(streams, 10000);
  EXPECT_GT(read, 1000);
}

// A dynamic block whose literal code leaves a code unused: 'a' in one bit
// and the end in two. Whole as a stream, yet zlib refuses it, and so do we.
TEST(InflateAgainstZlib, RefusesAnIncompleteLiteralCode) {
  BitWriter out;
  out.Bits(1, 1);
  out.Bits(2, 2);
  out.Bits(0, 5);   // 257 literal/length codes
  out.Bits(0, 5);   // one distance code
  out.Bits(14, 4);  // 18 code length codes: up to symbol 1 in their order
  const int order[] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1};
  for (const int symbol : order) {
    out.Bits(symbol == 0 || symbol == 1 || symbol == 2 || symbol == 18 ? 2 : 0, 3);
  }
  // Code length codes, two bits each: 0 00, 1 01, 2 10, 18 11.
  const auto zeros = [&](uint32_t count) {
    out.Code(3, 2);
    out.Bits(count - 11, 7);
  };
  zeros(97);
  out.Code(1, 2);  // 'a': length 1
  zeros(138);
  zeros(20);
  out.Code(2, 2);  // the end: length 2
  out.Code(0, 2);  // no distance code
  out.Code(0, 1);  // 'a'
  out.Code(2, 2);  // the end
  const std::vector<uint8_t> bytes = out.Finish();
  const std::string stream(bytes.begin(), bytes.end());
  EXPECT_FALSE(ZlibInflate(stream).done);
  EXPECT_EQ(Inflate(stream, Limit).end, InflateEnd::Broken);
}

TEST(InflateAgainstZlib, ZlibReadsWhatWeMake) {
  std::mt19937 random(9);
  const std::string dictionary = Words(random, 3000);
  for (int i = 0; i < 40; ++i) {
    const std::string data = i % 4 == 3 ? RandomBytes(random, random() % 2000) : Words(random, random() % 9000);
    const ZlibRead plain = ZlibInflate(Deflate(data));
    ASSERT_TRUE(plain.done);
    EXPECT_EQ(plain.data, data);
    const std::string stream = Deflate(data, dictionary);
    const ZlibRead preset = ZlibInflate(stream, dictionary);
    ASSERT_TRUE(preset.done);
    EXPECT_EQ(preset.data, data);
    EXPECT_EQ(Inflate(stream, Limit, dictionary).data, data);
  }
}

}  // namespace
}  // namespace velokin
