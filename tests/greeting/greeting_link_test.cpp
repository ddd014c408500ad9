// The greeting's link: our deflate and inflate, the fragment's coding, and
// every way a link can be damaged.
#include "greeting/greeting_link.h"

#include <gtest/gtest.h>

#include <random>

#include "greeting/deflate.h"
#include "greeting/greeting_file.h"

namespace velokin {
namespace {

// Tests the link from the inside out. Deflate and Inflate are first checked as a pair, then
// Inflate alone on streams from another compressor and on broken ones. MakeGreetingLink packs a
// text and puts it behind #g= on a page address; ReadGreetingLink takes the fragment and gives
// back the text, an error, or word that no greeting is present. It does not judge the text itself,
// which is left to ParseGreeting, so the last test runs the two in turn.
const std::string Example =
    "[scroll]\nMerry Christmas, Anna and Tom!\n\nWe wish you a peaceful season\nand a happy new year.\n"
    "Merry Christmas, Anna and Tom!\n";

// The standard fixes the numbers mt19937 draws from a seed, so a failing seed gives the same bytes
// on any host.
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
  // The cases run from nothing at all through the shortest match deflate allows (three bytes), a
  // long run and a block repeated at distance 256, to noise of the largest size, which offers
  // hardly anything to match. The block holds the zero byte as well, so data must never be handled
  // as a C string.
  const std::string cases[] = {"", "a", "aaa", std::string(1000, 'x'), all + all + all, Example,
                               Noise(MaxGreetingBytes, 1), std::string(300, 'a') + Noise(40, 2) + std::string(300, 'a')};
  for (const std::string& data : cases) {
    const Inflated back = Inflate(Deflate(data), MaxGreetingBytes);
    ASSERT_EQ(back.end, InflateEnd::Done) << data.size();
    EXPECT_EQ(back.data, data);
  }
  // The round trip alone would also pass if nothing were compressed; these two bounds show that
  // repeats are really found.
  EXPECT_LT(Deflate(std::string(1000, 'x')).size(), 20u);
  EXPECT_LT(Deflate(Example).size(), Example.size() * 4 / 5);
}

// Streams another compressor made (zlib, raw, levels 0 and 9): a stored
// block and a block of dynamic codes.
TEST(Deflate, InflatesStoredAndDynamicBlocksOfOtherCompressors) {
  // The five bytes are the stored block's header and hold the length of Example, 124 = 0x7C. A
  // change to Example breaks this stream and the dynamic one below.
  const std::string stored =
      std::string("\x01\x7c\x00\x83\xff", 5) + Example;
  const char dynamic[] =
      "\x85\xcc\x31\x0a\xc3\x30\x10\x04\xc0\x5e\xaf\x58\xf7\x26\x7f\x08\xae\xd3\x05\x5c\x04\x17\x8b\x73\x46\x02\xe9"
      "\x24\xee\x2c\x8c\x7e\x1f\xf2\x02\xf7\xc3\x7c\x7c\xb7\x9a\xf3\x16\x5e\x62\x36\xb0\x44\x4b\x7e\x16\xfa\x8c\xa7"
      "\x2a\x41\xfd\xe2\x5d\xcb\x14\xc2\x2a\xb8\x92\x47\x8c\xda\x41\x34\xe1\x2e\x47\xcf\x70\xa1\x57\x0d\x7f\x47\x44"
      "\xb6\x36\xa0\x72\x61\x08\xed\x71\x77\xfe\x00";
  // The stream contains a zero byte, so its length is given; sizeof also counts the literal's
  // closing zero, hence the - 1.
  for (const std::string& stream : {stored, std::string(dynamic, sizeof dynamic - 1)}) {
    const Inflated back = Inflate(stream, MaxGreetingBytes);
    ASSERT_EQ(back.end, InflateEnd::Done);
    EXPECT_EQ(back.data, Example);
  }
}

TEST(Deflate, RefusesBrokenStreamsAndStopsAtTheLimit) {
  const std::string good = Deflate(Example);
  EXPECT_EQ(Inflate(good.substr(0, good.size() - 2), 100000).end, InflateEnd::Broken) << "cut short";
  EXPECT_EQ(Inflate("", 100).end, InflateEnd::Broken);
  EXPECT_EQ(Inflate("\x07", 100).end, InflateEnd::Broken) << "block kind 3";
  // A stored length of 5 must be followed by its complement 0xFFFA, but zeros follow here.
  EXPECT_EQ(Inflate(std::string("\x01\x05\x00\x00\x00hello", 10), 100).end, InflateEnd::Broken) << "stored length unchecked";
  EXPECT_EQ(Inflate(Deflate("ab") + "", 100).end, InflateEnd::Done);
  // The limit counts unpacked bytes and is inclusive. TooLong is kept apart from Broken, and a
  // link's message differs in the same way.
  EXPECT_EQ(Inflate(Deflate(std::string(101, 'z')), 100).end, InflateEnd::TooLong);
  EXPECT_EQ(Inflate(Deflate(std::string(100, 'z')), 100).end, InflateEnd::Done);
  // A match that reaches back before the start: fixed codes, length 3 (code
  // 257), distance 1 (code 0), then the end.
  EXPECT_EQ(Inflate(std::string("\x03\x02\x00", 3), 100).end, InflateEnd::Broken);
  // Junk may end in any way; what counts is that Inflate returns and never hands out more than the
  // limit. Lengths run from 1 to 200.
  for (unsigned seed = 0; seed < 3000; ++seed) {
    const Inflated junk = Inflate(Noise(1 + seed % 200, seed), 1000);
    EXPECT_LE(junk.data.size(), 1000u);
  }
}

// The link is part of the program's interface: the same text must give the
// same link on every host and in every later build. (Checked once against
// another inflater: zlib reads it back as the text.)
TEST(GreetingLink, TheSameTextGivesTheSameLink) {
  EXPECT_EQ(MakeGreetingLink("[scroll]\nHi!\n", "https://example.org/xmas/"),
            "https://example.org/xmas/#g=iy5OLsrPyYnl8shU5AIA");
  // A fragment already on the page address is replaced, not added to.
  EXPECT_EQ(MakeGreetingLink("[scroll]\nHi!\n", "index.html#old"), "index.html#g=iy5OLsrPyYnl8shU5AIA");
}

TEST(GreetingLink, ReadsBackWhatItMade) {
  // The noise is not proper text: the link carries any bytes up to the size limit unchanged.
  for (const std::string& text : {Example, std::string("[scroll]\n\xc3\xa4\n"), Noise(MaxGreetingBytes, 7)}) {
    const std::string link = MakeGreetingLink(text, "index.html");
    const LinkText read = ReadGreetingLink(link.substr(link.find('#') + 1));
    EXPECT_TRUE(read.present);
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(read.text, text);
  }
}

TEST(GreetingLink, OtherFragmentsHoldNoGreeting) {
  // "G=abc" shows that the case of the key matters. A fragment meant for something else is no
  // error, just no greeting.
  for (const char* fragment : {"", "top", "G=abc", "greeting"}) {
    const LinkText read = ReadGreetingLink(fragment);
    EXPECT_FALSE(read.present) << fragment;
    EXPECT_EQ(read.error, "") << fragment;
  }
}

TEST(GreetingLink, ADamagedLinkSaysWhatIsWrongInOneLine) {
  const std::string good = MakeGreetingLink(Example, "").substr(1);
  // One repeated letter packs very small, so this link passes the length check and is refused only
  // for its unpacked size.
  const std::string over = MakeGreetingLink(std::string(MaxGreetingBytes + 1, 'x'), "").substr(1);
  struct Damaged {
    const char* what;
    std::string fragment;
    std::string error;
  };
  // The cut keeps "g=" and a whole number of groups of four characters, about half the data: 100
  // characters would leave 100 / 8 * 4 = 48. The coding stays valid that way, and only the
  // unpacking can fail.
  const Damaged cases[] = {
      {"markup", "g=<script>alert(1)</script>", "the link is damaged: it has characters a greeting's link never has"},
      {"an escaped character", "g=abc%20def", "the link is damaged: it has characters a greeting's link never has"},
      {"padding", "g=" + good.substr(2) + "=", "the link is damaged: it has characters a greeting's link never has"},
      {"1 MB", "g=" + std::string(1 << 20, 'A'), "the link is too long to hold a greeting"},
      {"cut short", good.substr(0, 2 + (good.size() - 2) / 8 * 4), "the link is damaged: its greeting cannot be unpacked"},
      {"not deflate", "g=" + std::string(40, '_'), "the link is damaged: its greeting cannot be unpacked"},
      {"over 16 KiB", over, "the link's greeting is over 16 KiB"},
  };
  for (const Damaged& c : cases) {
    const LinkText read = ReadGreetingLink(c.fragment);
    EXPECT_TRUE(read.present) << c.what;
    EXPECT_EQ(read.error, c.error) << c.what;
    EXPECT_EQ(read.error.find('\n'), std::string::npos);
  }
}

TEST(GreetingLink, ItsTextIsReadAsAnyGreetingIs) {
  const std::string link = MakeGreetingLink("[scroll]\nok\nb\xff", "");
  const LinkText read = ReadGreetingLink(link.substr(1));
  ASSERT_EQ(read.error, "");
  // LinkName stands where a file name would, so the message points into the link's text with line
  // and column as usual.
  EXPECT_EQ(ParseGreeting(read.text, LinkName).error, "the link:3:2: the text is not UTF-8");
  const std::string markup = MakeGreetingLink("[scroll]\n<b>hi</b>\n[farewell]\nname: <i>", "");
  EXPECT_EQ(ParseGreeting(ReadGreetingLink(markup.substr(1)).text, LinkName).error,
            "the link:4:7: '<' has no banner letter");
}

}  // namespace
}  // namespace velokin
