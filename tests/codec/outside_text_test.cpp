// Outside text (file names, keys, sections, arguments) as messages show it.
#include "codec/outside_text.h"

#include <gtest/gtest.h>

#include <string>

#include "codec/hidden_characters.h"

namespace velokin {
namespace {

// Valid characters that show stay as they are, apart from a backslash before each quote and
// backslash. A valid character that would not show becomes <U+XXXX> with at least four hex digits,
// and bytes that are no UTF-8 become \xHH one by one. Some literals are split in two because a hex
// escape takes every hex digit after it: \x9b followed directly by 2 would be read as one longer
// escape.
TEST(OutsideText, ShowsWhatIsHarmlessAndNamesTheRest) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"", "''"},
      {"picture.pcx", "'picture.pcx'"},
      {"my data", "'my data'"},
      {"it's", "'it\\'s'"},
      {"a\\b", "'a\\\\b'"},
      {"line\nbreak", "'line<U+000A>break'"},
      {"\r\t", "'<U+000D><U+0009>'"},
      {"\x1b]0;owned\a", "'<U+001B>]0;owned<U+0007>'"},
      {"del\x7f", "'del<U+007F>'"},
      {std::string("nul\0x", 5), "'nul<U+0000>x'"},  // the message goes on past it
      {"gr\xc3\xbc\xc3\x9f"
       "e",
       "'gr\xc3\xbc\xc3\x9f"
       "e'"},  // UTF-8 as it is
      {"\xe2\x80\x94", "'\xe2\x80\x94'"},
      {"\xf0\x9f\x8e\x84", "'\xf0\x9f\x8e\x84'"},
      {"\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d", "'\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d'"},  // right-to-left letters
      {"\xc2\x9b"
       "2J",
       "'<U+009B>2J'"},  // the eight-bit CSI, in UTF-8
      {"a\xe2\x80\xae"
       "b",
       "'a<U+202E>b'"},                                      // a right-to-left override
      {"\xe2\x81\xa7x\xe2\x81\xa9", "'<U+2067>x<U+2069>'"},  // an isolate and its end
      {"\xd8\x9c", "'<U+061C>'"},                            // the Arabic letter mark
      {"\xf3\xa0\x80\x81", "'<U+E0001>'"},                   // a tag character
      {"e\xcc\x81", "'e<U+0301>'"},                          // a combining accent
      {"\xe2\x80\x8b", "'<U+200B>'"},                        // a zero-width space
      {"\xc2\xa0", "'<U+00A0>'"},                            // a no-break space
      {"\xef\xbb\xbf", "'<U+FEFF>'"},
      {"\xee\x80\x80", "'<U+E000>'"},  // private use
      {"\xef\xbf\xbe", "'<U+FFFE>'"},  // a noncharacter
      {"\x9b"
       "2J",
       "'\\x9B2J'"},                                   // bytes that are no UTF-8
      {"\xc3", "'\\xC3'"},                             // a cut sequence
      {"\xc0\xaf", "'\\xC0\\xAF'"},                    // overlong
      {"\xed\xa0\x80", "'\\xED\\xA0\\x80'"},           // a surrogate
      {"\xf4\x90\x80\x80", "'\\xF4\\x90\\x80\\x80'"},  // past U+10FFFF
      {"\xff\xfe", "'\\xFF\\xFE'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OutsideText(c.text), c.shown);
  }
}

// The limit counts characters of the text, not bytes of the result: 60 line breaks grow to 480
// bytes of names, and 60 block characters take 180 bytes, yet neither is cut before the 61st
// character.
TEST(OutsideText, CutsALongTextAtACharacter) {
  EXPECT_EQ(OutsideText(std::string(60, 'a')), "'" + std::string(60, 'a') + "'");
  // One character over the limit is enough. The dots stand after the closing quote, so they cannot
  // be taken for part of the text.
  EXPECT_EQ(OutsideText(std::string(61, 'a')), "'" + std::string(60, 'a') + "'...");
  std::string named;
  for (int i = 0; i < 60; ++i) {
    named += "<U+000A>";
  }
  EXPECT_EQ(OutsideText(std::string(100000, '\n')), "'" + named + "'...");
  std::string blocks;
  for (int i = 0; i < 70; ++i) {
    blocks += "\xe2\x96\x88";
  }
  std::string shown;
  for (int i = 0; i < 60; ++i) {
    shown += "\xe2\x96\x88";
  }
  EXPECT_EQ(OutsideText(blocks), "'" + shown + "'...");
  EXPECT_EQ(OutsideText("abcdef", 3), "'abc'...");
}

// A visible character comes in quotes, a hidden one as a bare U+ name without the angle brackets.
// The space is named here, though OutsideText keeps it inside a text.
TEST(OutsideText, NamesACharacterThatWouldNotShow) {
  EXPECT_EQ(NameOfCharacter(U'x'), "'x'");
  EXPECT_EQ(NameOfCharacter(U'\u00e9'), "'\xc3\xa9'");
  EXPECT_EQ(NameOfCharacter(U' '), "U+0020");
  EXPECT_EQ(NameOfCharacter(U'\u202e'), "U+202E");
  EXPECT_EQ(NameOfCharacter(U'\U000E0041'), "U+E0041");
  EXPECT_EQ(NameOfCharacter(U'\u0301'), "U+0301");
}

// The name stays bare unless a character must be replaced or the text cut. An apostrophe alone
// does not bring quotes, but once something else does, it is escaped too.
TEST(OutsideText, QuotesANameOnlyWhereItNeedsIt) {
  EXPECT_EQ(OutsideName("greeting.txt"), "greeting.txt");
  EXPECT_EQ(OutsideName("my greeting's.txt"), "my greeting's.txt");
  EXPECT_EQ(OutsideName("gr\xc3\xbc\xc3\x9f"
                        "e.txt"),
            "gr\xc3\xbc\xc3\x9f"
            "e.txt");
  EXPECT_EQ(OutsideName("a\nb"), "'a<U+000A>b'");
  EXPECT_EQ(OutsideName("it's\x1b"), "'it\\'s<U+001B>'");
  EXPECT_EQ(OutsideName("\xff.txt"), "'\\xFF.txt'");
  EXPECT_EQ(OutsideName(std::string(60, 'a')), std::string(60, 'a'));
  EXPECT_EQ(OutsideName(std::string(10000, 'a')), "'" + std::string(60, 'a') + "'...");
}

// Both ends of a range belong to it, and at least one visible code must lie between neighbours:
// after a range ending at 0x1F the next may start at 0x21, not at 0x20. Touching ranges have to be
// merged into one.
TEST(OutsideText, EveryHiddenRangeStandsAloneInOrder) {
  for (size_t i = 1; i < HiddenRangeCount; ++i) {
    EXPECT_GT(HiddenCharacters[i].first, HiddenCharacters[i - 1].last + 1) << i;
  }
  for (size_t i = 0; i < HiddenRangeCount; ++i) {
    // Equal ends are allowed: that is a range of one character.
    EXPECT_LE(HiddenCharacters[i].first, HiddenCharacters[i].last) << i;
  }
}

}  // namespace
}  // namespace velokin
