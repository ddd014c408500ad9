// Our deflate and inflate: what the compressor packs comes back whole, other
// compressors' streams read, and broken input is refused within a limit.
#include "codec/deflate.h"

#include <gtest/gtest.h>

#include <random>

namespace velokin {
namespace {

// As large as a greeting file may be.
constexpr size_t Limit = 16384;

const std::string Example =
    "[scroll]\nMerry Christmas, Anna and Tom!\n\nWe wish you a peaceful season\nand a happy new year.\n"
    "Merry Christmas, Anna and Tom!\n";

std::string Noise(size_t n, unsigned seed) {
  std::mt19937 random(seed);
  std::string out(n, '\0');
  for (char& c : out) {
    c = static_cast<char>(random() & 0xFF);
  }
  return out;
}

TEST(Deflate, WhatItPacksInflatesToTheSameBytes) {
  std::string all;
  for (int c = 0; c < 256; ++c) {
    all += static_cast<char>(c);
  }
  const std::string cases[] = {"", "a", "aaa", std::string(1000, 'x'), all + all + all, Example,
                               Noise(Limit, 1), std::string(300, 'a') + Noise(40, 2) + std::string(300, 'a')};
  for (const std::string& data : cases) {
    const Inflated back = Inflate(Deflate(data), Limit);
    ASSERT_EQ(back.end, InflateEnd::Done) << data.size();
    EXPECT_EQ(back.data, data);
  }
  EXPECT_LT(Deflate(std::string(1000, 'x')).size(), 20u);
  EXPECT_LT(Deflate(Example).size(), Example.size() * 4 / 5);
}

// Streams another compressor made (zlib, raw, levels 0 and 9): a stored
// block and a block of dynamic codes.
TEST(Deflate, InflatesStoredAndDynamicBlocksOfOtherCompressors) {
  const std::string stored =
      std::string("\x01\x7c\x00\x83\xff", 5) + Example;
  const char dynamic[] =
      "\x85\xcc\x31\x0a\xc3\x30\x10\x04\xc0\x5e\xaf\x58\xf7\x26\x7f\x08\xae\xd3\x05\x5c\x04\x17\x8b\x73\x46\x02\xe9"
      "\x24\xee\x2c\x8c\x7e\x1f\xf2\x02\xf7\xc3\x7c\x7c\xb7\x9a\xf3\x16\x5e\x62\x36\xb0\x44\x4b\x7e\x16\xfa\x8c\xa7"
      "\x2a\x41\xfd\xe2\x5d\xcb\x14\xc2\x2a\xb8\x92\x47\x8c\xda\x41\x34\xe1\x2e\x47\xcf\x70\xa1\x57\x0d\x7f\x47\x44"
      "\xb6\x36\xa0\x72\x61\x08\xed\x71\x77\xfe\x00";
  for (const std::string& stream : {stored, std::string(dynamic, sizeof dynamic - 1)}) {
    const Inflated back = Inflate(stream, Limit);
    ASSERT_EQ(back.end, InflateEnd::Done);
    EXPECT_EQ(back.data, Example);
  }
}

TEST(Deflate, RefusesBrokenStreamsAndStopsAtTheLimit) {
  const std::string good = Deflate(Example);
  EXPECT_EQ(Inflate(good.substr(0, good.size() - 2), 100000).end, InflateEnd::Broken) << "cut short";
  EXPECT_EQ(Inflate("", 100).end, InflateEnd::Broken);
  EXPECT_EQ(Inflate("\x07", 100).end, InflateEnd::Broken) << "block kind 3";
  EXPECT_EQ(Inflate(std::string("\x01\x05\x00\x00\x00hello", 10), 100).end, InflateEnd::Broken) << "stored length unchecked";
  EXPECT_EQ(Inflate(Deflate("ab") + "", 100).end, InflateEnd::Done);
  EXPECT_EQ(Inflate(Deflate(std::string(101, 'z')), 100).end, InflateEnd::TooLong);
  EXPECT_EQ(Inflate(Deflate(std::string(100, 'z')), 100).end, InflateEnd::Done);
  // A match that reaches back before the start: fixed codes, length 3 (code
  // 257), distance 1 (code 0), then the end.
  EXPECT_EQ(Inflate(std::string("\x03\x02\x00", 3), 100).end, InflateEnd::Broken);
  for (unsigned seed = 0; seed < 3000; ++seed) {
    const Inflated junk = Inflate(Noise(1 + seed % 200, seed), 1000);
    EXPECT_LE(junk.data.size(), 1000u);
  }
}

}  // namespace
}  // namespace velokin
