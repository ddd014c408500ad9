// Our deflate and inflate: what the compressor packs comes back whole, other
// compressors' streams read, and broken input is refused within a limit.
#include "codec/deflate.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/support/random_bytes.h"

namespace velokin {
namespace {

// As large as a greeting file may be.
constexpr size_t Limit = 16384;

const std::string Example =
    "[scroll]\nMerry Christmas, Anna and Tom!\n\nWe wish you a peaceful season\nand a happy new year.\n"
    "Merry Christmas, Anna and Tom!\n";

TEST(Deflate, WhatItPacksInflatesToTheSameBytes) {
  std::string all;
  for (int c = 0; c < 256; ++c) {
    all += static_cast<char>(c);
  }
  const std::string cases[] = {"",
                               "a",
                               "aaa",
                               std::string(1000, 'x'),
                               all + all + all,
                               Example,
                               RandomBytes(Limit, 1),
                               std::string(300, 'a') + RandomBytes(40, 2) + std::string(300, 'a')};
  for (const std::string& data : cases) {
    const Inflated back = Inflate(Deflate(data), Limit);
    ASSERT_EQ(back.end, InflateEnd::Done) << data.size();
    EXPECT_EQ(back.data, data);
  }
  EXPECT_LT(Deflate(std::string(1000, 'x')).size(), 20u);
  EXPECT_LT(Deflate(Example).size(), Example.size() * 4 / 5);
}

// The block kind that is shortest: stored for noise, fixed codes for a few
// bytes, dynamic codes for text.
TEST(Deflate, ChoosesTheShortestBlock) {
  const auto kind = [](const std::string& data) { return static_cast<uint8_t>(Deflate(data)[0]) >> 1 & 3; };
  EXPECT_EQ(kind(RandomBytes(500, 3)), 0);
  EXPECT_EQ(Deflate(RandomBytes(500, 3)).size(), 505u);
  EXPECT_EQ(kind("Hi!"), 1);
  EXPECT_EQ(kind(Example + Example + "Happy holidays to all of you"), 2);
}

// A preset dictionary: matches reach into it, so the stream is shorter and
// reads back only with the same history.
TEST(Deflate, MatchesReachIntoTheDictionary) {
  const std::string dictionary = "Merry Christmas and a happy new year!\n";
  const std::string data = "[scroll]\nMerry Christmas and a happy new year!\n";
  const std::string stream = Deflate(data, dictionary);
  EXPECT_LT(stream.size() + 20, Deflate(data).size());
  EXPECT_EQ(Inflate(stream, Limit, dictionary).data, data);
  EXPECT_NE(Inflate(stream, Limit).end, InflateEnd::Done);
  EXPECT_EQ(Inflate(stream, data.size() - 1, dictionary).end, InflateEnd::TooLong)
      << "the limit leaves out the history";
}

TEST(Deflate, RefusesBrokenStreamsAndStopsAtTheLimit) {
  const std::string good = Deflate(Example);
  EXPECT_EQ(Inflate(good.substr(0, good.size() - 2), 100000).end, InflateEnd::Cut);
  EXPECT_EQ(Inflate("", 100).end, InflateEnd::Cut);
  EXPECT_EQ(Inflate("\x07", 100).end, InflateEnd::Broken) << "block kind 3";
  EXPECT_EQ(Inflate(std::string("\x01\x05\x00\x00\x00hello", 10), 100).end, InflateEnd::Broken)
      << "stored length unchecked";
  EXPECT_EQ(Inflate(Deflate("ab") + "", 100).end, InflateEnd::Done);
  EXPECT_EQ(Inflate(Deflate(std::string(101, 'z')), 100).end, InflateEnd::TooLong);
  EXPECT_EQ(Inflate(Deflate(std::string(100, 'z')), 100).end, InflateEnd::Done);
  // A match that reaches back before the start: fixed codes, length 3 (code
  // 257), distance 1 (code 0), then the end.
  EXPECT_EQ(Inflate(std::string("\x03\x02\x00", 3), 100).end, InflateEnd::Broken);
  for (unsigned seed = 0; seed < 3000; ++seed) {
    const Inflated junk = Inflate(RandomBytes(1 + seed % 200, seed), 1000);
    EXPECT_LE(junk.data.size(), 1000u);
  }
}

}  // namespace
}  // namespace velokin
