// The greeting's link: the fragment's coding, every way the road from the
// sender can damage it, and the first format's links, which still open.
#include "greeting/greeting_link.h"

#include <gtest/gtest.h>

#include <random>

#include "greeting/greeting_file.h"
#include "tests/support/random_bytes.h"

namespace velokin {
namespace {

// The damage table compares what a surviving link gives back with this text byte for byte, so the
// blank line and the last line end have to survive as well.
const std::string Example =
    "[scroll]\nMerry Christmas, Anna and Tom!\n\nWe wish you a peaceful season\nand a happy new "
    "year.\n"
    "Merry Christmas, Anna and Tom!\n";
// 25 characters long, which matters where links are cut: with the "#" after it, the first 76
// characters of a link hold only 50 of its fragment.
const std::string Base = "https://example.org/xmas/";

// What follows the first "#". For a link without one, find gives npos, and npos + 1 wraps to 0, so
// the whole string comes back.
std::string FragmentOf(const std::string& link) { return link.substr(link.find('#') + 1); }

// A letter of made-up words, long enough that its link passes 1,000
// characters.
std::string Letter() {
  // The standard fixes the numbers mt19937 gives for a seed, so the letter is the same on every
  // host. The remainder is used below instead of a distribution, whose results may differ between
  // libraries.
  std::mt19937 random(29);
  std::string text = "[scroll]\n";
  for (int line = 0; line < 60; ++line) {
    for (int letter = 0; letter < 30; ++letter) {
      // Every sixth character is a blank, so a line is five words of five letters, each with a
      // blank after it. Random letters pack badly, which keeps the link long.
      text += letter % 6 == 5 ? ' ' : static_cast<char>('a' + random() % 26);
    }
    text += "\n";
  }
  return text;
}

// The link is part of the program's interface: the same text must give the
// same link on every host and in every later build. (Checked against zlib:
// it inflates the stream with the link's dictionary; inflate_zlib_test.cpp.)
TEST(GreetingLink, TheSameTextGivesTheSameLink) {
  // The exact link is pinned. A change in how the text is packed would fail here even if the
  // reader still understood the result.
  EXPECT_EQ(MakeGreetingLink("[scroll]\nHi!\n", Base), "https://example.org/xmas/#g2CoMr9QA29ACNpJU");
  // A fragment already on the address is replaced, not added to, since a link has only one.
  EXPECT_EQ(MakeGreetingLink("[scroll]\nHi!\n", "index.html#old"), "index.html#g2CoMr9QA29ACNpJU");
}

// The link carries bytes and does not judge them: random bytes, an empty text and texts of the
// full permitted size all come back unchanged. Whether they make a greeting is for ParseGreeting
// to say.
TEST(GreetingLink, ReadsBackWhatItMade) {
  for (const std::string& text : {Example, std::string("[scroll]\n\xc3\xa4\n"), std::string(),
                                  RandomBytes(MaxGreetingBytes, 7), std::string(MaxGreetingBytes, 'x'), Letter()}) {
    const LinkText read = ReadGreetingLink(FragmentOf(MakeGreetingLink(text, "index.html")));
    // Must hold for the empty text too. An empty text alone therefore does not mean that the
    // fragment held no greeting.
    EXPECT_TRUE(read.present);
    EXPECT_EQ(read.damage, LinkDamage::None);
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(read.text, text);
  }
}

// Links made before the link knew its own end: "g=" and raw deflate.
TEST(GreetingLink, LinksOfTheFirstFormatStillOpen) {
  struct Old {
    const char* fragment;
    std::string text;
  };
  // These fragments are fixed strings because they stand for links already sent out. They must not
  // be made anew from the present code, which writes the "g2" format.
  const Old olds[] = {
      {"g=iy5OLsrPyYnl8shU5AIA", "[scroll]\nHi!\n"},
      {"g=iy5OLsrPyYnl8qgsO7zk8BKFrPzSnNJEHQXfzKKsREUuLo_EgoJKBb_"
       "UcoXI1MQiRa7otMSi1PJUkJa8xNxUKwVHPz9HruLM9LzEktIiIF9X"
       "wTEvL5ELAA",
       "[scroll]\nHyv\xc3\xa4\xc3\xa4 joulua, Mirja!\n\nHappy New Year!\n[farewell]\nname: "
       "ANNA\nsignature: - Anna\n"},
      {"g="
       "iy5OLsrPyYnl8k0tKqpUcM4oyiwuyU0s1lFISU0sUvBJzUtU5ArJSMzLVqjML1VIyy9SKMlIVcjJL0vNqVQoTk4sStP"
       "jCk9VyM0sLgarSMxLU"
       "cjIL0hVKMlXKE5NBYlxZeaBNRUXFGXmpespeJSmFyukFeXnKpQWKyTm5ChyeSQWFFQq-"
       "KWWK0QCbVXkik5LLEotTwW5Ky8xN9VKwdcxyNufqzg"
       "zPS-xpLQIKKCr4JtYlJ2vo-CZkgi2E2RBcmIJFwA",
       "[scroll]\nMerry Christmas, dear Lena!\nThank you for the lovely scarf.\nWe miss you and "
       "hope to see you\n"
       "in the spring. Hugs from us all!\nHappy New Year!\n[farewell]\nname: MARKO\nsignature: - "
       "Marko, Ida and the cat\n"},
  };
  for (const Old& old : olds) {
    // The fragment is tried as it was, with a sentence's dot after it, and with its "=" escaped
    // and an escaped space at the end. The + 2 skips the "g=" that "g%3D" replaces.
    for (const std::string& fragment :
         {std::string(old.fragment), std::string(old.fragment) + ".", "g%3D" + std::string(old.fragment + 2) + "%20"}) {
      const LinkText read = ReadGreetingLink(fragment);
      EXPECT_EQ(read.error, "") << fragment;
      EXPECT_EQ(read.text, old.text) << fragment;
    }
  }
}

// Fragments without the greeting's mark are not damaged links but ordinary anchors, so they give
// neither a greeting nor an error. A lone "g" belongs here, while "g2" alone counts as a link cut
// short.
TEST(GreetingLink, OtherFragmentsHoldNoGreeting) {
  for (const char* fragment : {"", "top", "greeting", "g", "%zz", ":~:text=Merry"}) {
    const LinkText read = ReadGreetingLink(fragment);
    EXPECT_FALSE(read.present) << fragment;
    EXPECT_EQ(read.error, "") << fragment;
  }
}

std::string Upper(std::string text) {
  for (char& c : text) {
    // toupper is defined only for values of unsigned char and EOF, so a char that may be negative
    // is cast first.
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return text;
}

// Escapes all characters, also the letters that need no escape: "g" is 0x67 and becomes "%67".
// Applied twice, the percent sign itself is escaped, and "%67" becomes "%25%36%37".
std::string PercentEncoded(const std::string& text) {
  static const char* Hex = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // The cast comes before the shift, so that a negative char cannot give an index below zero.
    out += std::string("%") + Hex[static_cast<uint8_t>(c) >> 4] + Hex[c & 0xF];
  }
  return out;
}

// Pieces of at most width characters, joined by what a mail client or a
// paste leaves between them.
std::string Wrapped(const std::string& text, size_t width, const std::string& joint) {
  std::string out;
  // The joint goes before each piece except the first, so nothing is left at the end. The last
  // piece may be shorter, as substr stops at the end of the text.
  for (size_t at = 0; at < text.size(); at += width) {
    out += (at == 0 ? "" : joint) + text.substr(at, width);
  }
  return out;
}

// Puts A in place of the character, or B where an A already stood, so the text always differs in
// just that one place and keeps its length. The position must lie inside the text.
std::string Changed(std::string text, size_t at) {
  text[at] = text[at] == 'A' ? 'B' : 'A';
  return text;
}

// What happens to a link on its way to whoever opens it, and what the page
// is given of it: whole links give their greeting, the rest the reason.
TEST(GreetingLink, KnowsWhatTheWayDidToIt) {
  const std::string link = MakeGreetingLink(Example, Base);
  const std::string good = FragmentOf(link);
  const std::string letter = MakeGreetingLink(Letter(), Base);
  // The table cuts this link at up to 1,000 characters. A shorter one would come through whole,
  // and the row would no longer test a cut.
  ASSERT_GT(letter.size(), 1000u);
  // One byte over the limit. Making such a link succeeds; it is the reader that refuses it.
  const std::string over = FragmentOf(MakeGreetingLink(std::string(MaxGreetingBytes + 1, 'x'), Base));
  struct Case {
    const char* what;
    std::string fragment;
    LinkDamage damage;
  };
  // Cuts are made on the whole link, address included, as a mail client would make them, and the
  // fragment is taken afterwards. Escaped rows must read like plain ones: "%32" is the "2" of the
  // mark. An underscore is itself one of the link's characters, so one added at the end, like
  // words joined on by spaces, can only be dropped because the link tells where it ends. That is
  // also why a missing end is reported as a cut and not as a change.
  const Case cases[] = {
      {"intact", good, LinkDamage::None},
      {"tracker parameters", good + "?fbclid=IwAR0x9&utm_source=messenger", LinkDamage::None},
      {"tracker parameters after &", good + "&utm_medium=social", LinkDamage::None},
      {"Chrome's highlight", good + ":~:text=Merry%20Christmas", LinkDamage::None},
      {"a dot", good + ".", LinkDamage::None},
      {"a comma", good + ",", LinkDamage::None},
      {"a bracket", good + ")", LinkDamage::None},
      {"a quote", good + "'", LinkDamage::None},
      {"an angle bracket", good + ">", LinkDamage::None},
      {"an underscore", good + "_", LinkDamage::None},
      {"markdown's emphasis", good + "__", LinkDamage::None},
      {"an escaped space", good + "%20", LinkDamage::None},
      {"a sentence after it", good + "%20and%20more%20words", LinkDamage::None},
      {"line breaks at 76", Wrapped(good, 76, "\n"), LinkDamage::None},
      {"CRLF line breaks", Wrapped(good, 40, "\r\n"), LinkDamage::None},
      {"joined with spaces", Wrapped(good, 76, " "), LinkDamage::None},
      {"joined with escaped spaces", Wrapped(good, 76, "%20"), LinkDamage::None},
      {"its mark escaped", "g%32" + good.substr(2), LinkDamage::None},
      {"all of it escaped", PercentEncoded(good), LinkDamage::None},
      {"escaped twice", PercentEncoded(PercentEncoded(good)), LinkDamage::None},
      {"a blank before it", " " + good, LinkDamage::None},
      {"cut at 100", FragmentOf(letter.substr(0, 100)), LinkDamage::CutShort},
      {"cut at 200", FragmentOf(letter.substr(0, 200)), LinkDamage::CutShort},
      {"cut at 1000", FragmentOf(letter.substr(0, 1000)), LinkDamage::CutShort},
      {"only the first 76", FragmentOf(link.substr(0, 76)), LinkDamage::CutShort},
      {"the first 76 and a dot", FragmentOf(link.substr(0, 76)) + ".", LinkDamage::CutShort},
      {"the first line and the next words", FragmentOf(link.substr(0, 76)) + " see you", LinkDamage::CutShort},
      {"only its mark", "g2", LinkDamage::CutShort},
      {"one character changed", Changed(good, good.size() / 2), LinkDamage::Altered},
      {"the check changed", Changed(good, good.size() - 1), LinkDamage::Altered},
      {"the length changed", Changed(good, 3), LinkDamage::Altered},
      {"upper-cased", Upper(good), LinkDamage::Capitals},
      {"upper-cased and escaped", PercentEncoded(Upper(good)), LinkDamage::Capitals},
      {"its letters upper-cased", "g2" + Upper(good.substr(2)), LinkDamage::Capitals},
      {"a first format link upper-cased", "G=IY5OLSRPYYNL8SHU5AIA", LinkDamage::Capitals},
      {"a later format", "g3" + good.substr(2), LinkDamage::Later},
      {"over 16 KiB", over, LinkDamage::TooLong},
      {"1 MB", "g2" + std::string(1 << 20, 'A'), LinkDamage::TooLong},
      {"markup", "g2<script>alert(1)</script>", LinkDamage::CutShort},
      {"a first format link cut short", "g=iy5OLsrPyYnl8sh", LinkDamage::CutShort},
      {"a first format link of junk", "g=" + std::string(40, '_'), LinkDamage::Altered},
  };
  for (const Case& c : cases) {
    const LinkText read = ReadGreetingLink(c.fragment);
    EXPECT_TRUE(read.present) << c.what;
    EXPECT_EQ(read.damage, c.damage) << c.what;
    // A whole link must give the text without an error. A damaged one must give an error and no
    // text, so that no caller shows half a greeting by mistake.
    if (c.damage == LinkDamage::None) {
      EXPECT_EQ(read.text, Example) << c.what;
      EXPECT_EQ(read.error, "") << c.what;
    } else {
      EXPECT_EQ(read.text, "") << c.what;
      EXPECT_NE(read.error, "") << c.what;
      // The reason has to stay on one line, whatever the fragment held, as the callers show it as
      // a single message.
      EXPECT_EQ(read.error.find('\n'), std::string::npos) << c.what;
      EXPECT_NE(LinkDamageName(c.damage), "") << c.what;
    }
  }
}

// Each reason in its own words; none repeats what the link holds.
TEST(GreetingLink, EachDamageHasItsOwnLine) {
  // With an empty base the link is just "#" and the fragment. Ten characters keep the mark and a
  // little more, enough to be known as a greeting's link without its end.
  EXPECT_EQ(ReadGreetingLink(FragmentOf(MakeGreetingLink(Example, "")).substr(0, 10)).error,
            "the link is cut short: its end is missing");
  EXPECT_EQ(ReadGreetingLink(Changed(FragmentOf(MakeGreetingLink(Example, "")), 9)).error,
            "the link was changed on its way: its check does not match");
  EXPECT_EQ(ReadGreetingLink(Upper(FragmentOf(MakeGreetingLink(Example, "")))).error,
            "the link was changed on its way: its letters were turned into capitals");
  // The digit after the "g" decides this before anything else is looked at: nothing follows it
  // here, yet the answer is not that the link is cut short.
  EXPECT_EQ(ReadGreetingLink("g9").error, "the link is of a later format than this version of velokin reads");
  // A short name for the kind of damage, separate from the sentence given as the error.
  EXPECT_EQ(LinkDamageName(LinkDamage::CutShort), "cut-short");
}

// velokin --open: a whole link, its greeting read as a file's.
TEST(GreetingLink, OpensAWholeLink) {
  // OpenGreetingLink joins the two steps that the tests above take apart, reading the link and
  // parsing its text, so its error can come from either.
  const std::string link = MakeGreetingLink(Example, Base);
  EXPECT_TRUE(OpenGreetingLink(link + ".").words.has_value());
  // The fragment alone, without address or "#", opens as well.
  EXPECT_TRUE(OpenGreetingLink(FragmentOf(link)).words.has_value());
  // 40 characters are the address, the "#" and the first 14 characters of the fragment.
  EXPECT_EQ(OpenGreetingLink(link.substr(0, 40)).error, "the link is cut short: its end is missing");
  EXPECT_EQ(OpenGreetingLink(Base).error, "the link holds no greeting");
  // The link itself is whole here. The refusal comes from the parser, and its line and column are
  // places in the greeting's text, not in the link.
  EXPECT_EQ(OpenGreetingLink(MakeGreetingLink("[scroll]\nb\xff", Base)).error, "the link:2:2: the text is not UTF-8");
}

// Takes the two steps one by one, to show that a link's text has no easier rules than a file's.
TEST(GreetingLink, ItsTextIsReadAsAnyGreetingIs) {
  const std::string link = MakeGreetingLink("[scroll]\nok\nb\xff", "");
  const LinkText read = ReadGreetingLink(link.substr(1));
  // The byte that is not UTF-8 passes through the link without complaint and is refused only by
  // the parser.
  ASSERT_EQ(read.error, "");
  EXPECT_EQ(ParseGreeting(read.text, LinkName).error, "the link:3:2: the text is not UTF-8");
  const std::string markup = MakeGreetingLink("[scroll]\n<b>hi</b>\n[farewell]\nname: <i>", "");
  // "name: " takes six columns, so the "<" is at 7. The markup in the scroll line raises no error,
  // as those characters are in the font and are drawn as they stand; a name needs banner letters.
  EXPECT_EQ(ParseGreeting(ReadGreetingLink(markup.substr(1)).text, LinkName).error,
            "the link:4:7: '<' has no banner letter");
}

}  // namespace
}  // namespace velokin
