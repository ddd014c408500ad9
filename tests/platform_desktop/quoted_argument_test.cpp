// Words of the command line as error messages show them.
#include "platform/desktop/quoted_argument.h"

#include <gtest/gtest.h>

#include <string>

namespace velokin {
namespace {

TEST(QuotedArgument, ShowsWhatIsHarmlessAndEscapesTheRest) {
  struct Case {
    std::string word;
    std::string shown;
  };
  // Quotes and backslashes get a backslash; control bytes and bytes outside valid UTF-8 become \x
  // and two capital hex digits, one escape per byte. The word with a NUL needs its length given,
  // or the string would end at the NUL. Some literals are split because a hex escape would
  // otherwise swallow the hex digits after it.
  const Case cases[] = {
      {"", "''"},
      {"picture.pcx", "'picture.pcx'"},
      {"my data", "'my data'"},
      {"it's", "'it\\'s'"},
      {"a\\b", "'a\\\\b'"},
      {"line\nbreak", "'line\\x0Abreak'"},
      {"\r\t", "'\\x0D\\x09'"},
      {"\x1b]0;owned\a", "'\\x1B]0;owned\\x07'"},
      {"\x1b[2J", "'\\x1B[2J'"},
      {"del\x7f", "'del\\x7F'"},
      {std::string("nul\0x", 5), "'nul\\x00x'"},
      {"gr\xc3\xbc\xc3\x9f" "e", "'gr\xc3\xbc\xc3\x9f" "e'"},  // UTF-8 as it is
      {"\xe2\x80\x94", "'\xe2\x80\x94'"},
      {"\xf0\x9f\x8e\x84", "'\xf0\x9f\x8e\x84'"},
      {"\xc2\x9b" "2J", "'\\xC2\\x9B2J'"},  // the eight-bit CSI, in UTF-8
      {"\x9b" "2J", "'\\x9B2J'"},          // and as a bare byte
      {"\xc3", "'\\xC3'"},                  // a cut sequence
      {"\xc0\xaf", "'\\xC0\\xAF'"},         // overlong
      {"\xed\xa0\x80", "'\\xED\\xA0\\x80'"},  // a surrogate
      {"\xf4\x90\x80\x80", "'\\xF4\\x90\\x80\\x80'"},  // past U+10FFFF
      {"\xff\xfe", "'\\xFF\\xFE'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QuotedArgument(c.word), c.shown);
  }
}

TEST(QuotedArgument, CutsALongWordAtACharacter) {
  EXPECT_EQ(QuotedArgument(std::string(60, 'a')), "'" + std::string(60, 'a') + "'");
  // The dots stand outside the closing quote, so they cannot be mistaken for part of the word.
  EXPECT_EQ(QuotedArgument(std::string(61, 'a')), "'" + std::string(60, 'a') + "'...");
  // The limit counts characters of the word, not of the output: 60 line feeds are kept and show as
  // 240 characters.
  EXPECT_EQ(QuotedArgument(std::string(100000, '\n')), "'" + [] {
              std::string escaped;
              for (int i = 0; i < 60; ++i) {
                escaped += "\\x0A";
              }
              return escaped;
            }() + "'...");
  // Each block is one character of three bytes, so 60 of the 70 stay, which is 180 bytes. A limit
  // of 60 bytes would keep only 20.
  std::string blocks;
  for (int i = 0; i < 70; ++i) {
    blocks += "\xe2\x96\x88";
  }
  std::string shown;
  for (int i = 0; i < 60; ++i) {
    shown += "\xe2\x96\x88";
  }
  EXPECT_EQ(QuotedArgument(blocks), "'" + shown + "'...");
}

}  // namespace
}  // namespace velokin
