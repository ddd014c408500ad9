// The greeting's link: the fragment's coding, and every way a link can be
// damaged.
#include "greeting/greeting_link.h"

#include <gtest/gtest.h>

#include <random>

#include "greeting/greeting_file.h"

namespace velokin {
namespace {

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

// The link is part of the program's interface: the same text must give the
// same link on every host and in every later build. (Checked once against
// another inflater: zlib reads it back as the text.)
TEST(GreetingLink, TheSameTextGivesTheSameLink) {
  EXPECT_EQ(MakeGreetingLink("[scroll]\nHi!\n", "https://example.org/xmas/"),
            "https://example.org/xmas/#g=iy5OLsrPyYnl8shU5AIA");
  EXPECT_EQ(MakeGreetingLink("[scroll]\nHi!\n", "index.html#old"), "index.html#g=iy5OLsrPyYnl8shU5AIA");
}

TEST(GreetingLink, ReadsBackWhatItMade) {
  for (const std::string& text : {Example, std::string("[scroll]\n\xc3\xa4\n"), Noise(MaxGreetingBytes, 7)}) {
    const std::string link = MakeGreetingLink(text, "index.html");
    const LinkText read = ReadGreetingLink(link.substr(link.find('#') + 1));
    EXPECT_TRUE(read.present);
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(read.text, text);
  }
}

TEST(GreetingLink, OtherFragmentsHoldNoGreeting) {
  for (const char* fragment : {"", "top", "G=abc", "greeting"}) {
    const LinkText read = ReadGreetingLink(fragment);
    EXPECT_FALSE(read.present) << fragment;
    EXPECT_EQ(read.error, "") << fragment;
  }
}

TEST(GreetingLink, ADamagedLinkSaysWhatIsWrongInOneLine) {
  const std::string good = MakeGreetingLink(Example, "").substr(1);
  const std::string over = MakeGreetingLink(std::string(MaxGreetingBytes + 1, 'x'), "").substr(1);
  struct Damaged {
    const char* what;
    std::string fragment;
    std::string error;
  };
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
  EXPECT_EQ(ParseGreeting(read.text, LinkName).error, "the link:3:2: the text is not UTF-8");
  const std::string markup = MakeGreetingLink("[scroll]\n<b>hi</b>\n[farewell]\nname: <i>", "");
  EXPECT_EQ(ParseGreeting(ReadGreetingLink(markup.substr(1)).text, LinkName).error,
            "the link:4:7: '<' has no banner letter");
}

}  // namespace
}  // namespace velokin
