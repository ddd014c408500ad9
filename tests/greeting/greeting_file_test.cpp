// The greeting file as a table: what each text gives, and what each refusal
// says and where.
#include "greeting/greeting_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "greeting/banner.h"
#include "tests/support/temp_folder.h"

namespace velokin {
namespace {

// Copies the numbered scroll lines into a vector, so that one EXPECT_EQ compares the whole text
// and prints both sides when they differ. Line numbers start at 1, not 0.
std::vector<std::string> Lines(const ScrollLines& lines) {
  std::vector<std::string> out;
  for (uint8_t n = 1; n <= lines.LineCount(); ++n) {
    out.emplace_back(lines.Line(n));
  }
  return out;
}

// One row of the table of texts that must be taken. An empty scroll does not mean a greeting
// without lines: the loop then asks for BuiltIn() instead of comparing lines.
struct Accepted {
  const char* what;
  std::string text;
  std::vector<std::string> scroll;  // code page 437; empty: the built-in text
};

TEST(GreetingFile, ReadsScrollLinesAsWritten) {
  // The expected lines are bytes of code page 437, one byte to a cell. Some literals are split
  // because a hex escape swallows all the hex digits after it: "\xE1" followed directly by "e"
  // would be read as one longer number. The ellipsis row sits right at the limit: 31 letters and
  // one U+2026, which folds to three dots, make 34 cells. Its counterpart with 32 letters is in
  // the table of refusals.
  const Accepted cases[] = {
      {"the issue's example",
       "# a note\n[scroll]\nMerry Christmas, Anna and Tom!\n\nWe wish you\n",
       {"Merry Christmas, Anna and Tom!", " ", "We wish you"}},
      {"CRLF line ends and no last line end", "[scroll]\r\nOne\r\nTwo", {"One", "Two"}},
      {"a UTF-8 byte order mark", "\xEF\xBB\xBF[scroll]\nHi", {"Hi"}},
      {"notes inside the section", "[scroll]\n# not shown\nShown\n#neither", {"Shown"}},
      {"trailing blanks go, leading stay", "[scroll]\n  in  \t", {"  in"}},
      {"a line of blanks is a pause", "[scroll]\n   \nx", {" ", "x"}},
      {"sections in any case and order", "[FAREWELL]\ngoodbye: Bye\n[Scroll]\nHello", {"Hello"}},
      {"typographic marks fold", "[scroll]\n\u2019\u2018\u201c\u201d\u2013\u2014\u2026\u00a0x", {"''\"\"--... x"}},
      {"code page 437 letters",
       "[scroll]\nGr\u00fc\u00dfe, \u00e9t\u00e9, Espa\u00f1a \u00bf\u00a1 \u00a3",
       {"Gr\x81\xE1"
        "e, \x82t\x82, Espa\xA4"
        "a \xA8\xAD \x9C"}},
      {"exactly 34 cells", "[scroll]\n" + std::string(34, 'x'), {std::string(34, 'x')}},
      {"an ellipsis counts three cells",
       "[scroll]\n" + std::string(31, 'x') + "\u2026",
       {std::string(31, 'x') + "..."}},
      {"no [scroll]: the built-in text", "[farewell]\nname: ANNA", {}},
  };
  // The ASSERT ends the test at the first text that is refused, because the lines below it
  // dereference read.words. The row's name and the parser's own message say which one it was.
  for (const Accepted& c : cases) {
    const ReadGreeting read = ParseGreeting(c.text, "g.txt");
    ASSERT_TRUE(read.words) << c.what << ": " << read.error;
    // A file without [scroll] must be told apart from one that happens to hold the same lines as
    // the intro, so this row checks the flag and not the text.
    if (c.scroll.empty()) {
      EXPECT_TRUE(read.words->scroll.BuiltIn()) << c.what;
    } else {
      EXPECT_EQ(Lines(read.words->scroll), c.scroll) << c.what;
    }
  }
}

// Checks both sides of the limit with the same text: 255 lines are taken, and one more is refused
// at the line that goes over.
TEST(GreetingFile, TakesTwoHundredFiftyFiveLinesAndNoMore) {
  std::string text = "[scroll]\n";
  for (int i = 0; i < 255; ++i) {
    text += "line\n";
  }
  const ReadGreeting full = ParseGreeting(text, "g.txt");
  ASSERT_TRUE(full.words) << full.error;
  EXPECT_EQ(full.words->scroll.LineCount(), 255);
  EXPECT_EQ(ParseGreeting(text + "one more\n", "g.txt").error, "g.txt:257:1: more than 255 scroll lines");
}

// Gives three of the four farewell keys and leaves out the signature and the whole [scroll]
// section, to show that what is missing falls back piece by piece and not all at once.
TEST(GreetingFile, FarewellKeysReplaceTheirLinesAndLeaveTheOthers) {
  const ReadGreeting read = ParseGreeting(
      "[farewell]\n"
      "name: ANNA\n"
      "contact: Mail: anna@example.org\n"
      "goodbye: That\u2019s all... Have a merry Christmas!\n",
      "g.txt");
  ASSERT_TRUE(read.words) << read.error;
  const FarewellText& farewell = read.words->farewell;
  // The banner is compared with what BuildBanner gives for the same name, so this test covers the
  // way from the key to the banner and not the shape of the letters.
  EXPECT_EQ(farewell.banner, BuildBanner(U"ANNA"));
  // Only the first colon parts key from value, so "Mail:" stays in the text. The contact line is
  // indented by five spaces, which the greeting's writer does not type.
  EXPECT_EQ(farewell.contact, "     Mail: anna@example.org");
  // The typographic apostrophe folds to a plain one here just as it does in a scroll line.
  EXPECT_EQ(farewell.goodbye, "That's all... Have a merry Christmas!");
  EXPECT_EQ(farewell.signature, BuiltInFarewell().signature) << "a key left out stays as the intro has it";
  EXPECT_TRUE(read.words->scroll.BuiltIn());
}

// The signature is set to the right and the contact is indented, but only as far as the line has
// room. Both blanks around "- Tom" are dropped first, or they would shift its end.
TEST(GreetingFile, SignatureEndsWhereTheBuiltInOneEnds) {
  const ReadGreeting read = ParseGreeting("[farewell]\nsignature:   - Tom  \n", "g.txt");
  ASSERT_TRUE(read.words) << read.error;
  // 67 spaces and the five characters of "- Tom" end the line at column 72.
  EXPECT_EQ(read.words->farewell.signature, std::string(67, ' ') + "- Tom");
  // 78 characters are the most a farewell line holds. Such a signature already reaches past column
  // 72, so it gets no padding; such a contact would take 83 columns with its indent, so it goes
  // without.
  const std::string long78(78, 's');
  const ReadGreeting wide = ParseGreeting("[farewell]\nsignature: " + long78 + "\ncontact: " + long78, "g.txt");
  ASSERT_TRUE(wide.words) << wide.error;
  EXPECT_EQ(wide.words->farewell.signature, long78);
  EXPECT_EQ(wide.words->farewell.contact, long78) << "no room left for the indent";
}

// An empty value differs from a missing key: a missing key keeps the built-in line, while an empty
// one removes it. The name is the exception, as the farewell still gets a banner, the one for
// X-MAS.
TEST(GreetingFile, AnEmptyValueLeavesItsLineOutAndAnEmptyNameGivesTheSeasonsBanner) {
  const ReadGreeting read = ParseGreeting("[farewell]\nname:\ncontact:\ngoodbye:   \nsignature:", "g.txt");
  ASSERT_TRUE(read.words) << read.error;
  EXPECT_EQ(read.words->farewell.banner, BuildBanner(U"X-MAS"));
  // Makes sure that the empty name was not simply treated as a missing key, which would have kept
  // the built-in banner.
  EXPECT_NE(read.words->farewell.banner, BuiltInFarewell().banner);
  // These members have no value at all, rather than holding an empty string. The farewell then
  // prints no line for them.
  EXPECT_FALSE(read.words->farewell.contact);
  EXPECT_FALSE(read.words->farewell.goodbye);
  EXPECT_FALSE(read.words->farewell.signature);
}

// One row of the refusal tables. The error is the full message, compared to the last character, so
// any change of wording in the parser has to be made here as well.
struct Refused {
  const char* what;
  std::string text;
  std::string error;
};

TEST(GreetingFile, RefusesWithTheLineColumnAndWhat) {
  // Lines and columns count from 1, and columns count characters as typed, not bytes or cells. In
  // the first row "Kind regards, " has 14 characters, so the next one is at 15. Two letters typed
  // with separate marks take four columns, which puts the brace at 5. For a line that is too long
  // the column is that of the character that goes over: "goodbye: " takes 9 columns and 78 letters
  // fit, so the 79th is at 88. The key with a NUL passes its length, 19, because a string made
  // from a bare literal would end at the NUL.
  const Refused cases[] = {
      {"another script", "[scroll]\nHello\nKind regards, \u738b\u82b3",
       "g.txt:3:15: '\u738b' is not in the font, which has the Latin, Greek and Cyrillic scripts and emoji"},
      {"a Latin letter no European language uses", "[scroll]\n\u01ff", "g.txt:2:1: '\u01ff' is not in the font"},
      {"a mark on a letter it does not compose with", "[scroll]\nq\u0303", "g.txt:2:2: U+0303 is not in the font"},
      {"the column counts characters", "[scroll]\n\u00e4\u00e4\u00e4{", "g.txt:2:4: '{' is not in the font"},
      {"the column counts the characters as typed", "[scroll]\na\u0308a\u0308{", "g.txt:2:5: '{' is not in the font"},
      {"a control character by its number", "[scroll]\nab\x1b[31m", "g.txt:2:3: U+001B is not in the font"},
      {"a tab inside a line", "[scroll]\na\tb", "g.txt:2:2: U+0009 is not in the font"},
      {"a direction mark", "[scroll]\n\u202eabc", "g.txt:2:1: U+202E is not in the font"},
      {"a bad UTF-8 byte", "[scroll]\nab\xff", "g.txt:2:3: the text is not UTF-8"},
      {"an overlong form", "[scroll]\n\xc0\xaf", "g.txt:2:1: the text is not UTF-8"},
      {"a cut sequence", "[scroll]\nx\xe2\x80", "g.txt:2:2: the text is not UTF-8"},
      {"an encoded surrogate", "[scroll]\n\xed\xa0\x80", "g.txt:2:1: the text is not UTF-8"},
      {"a scroll line too long", "[scroll]\n" + std::string(35, 'x'),
       "g.txt:2:35: the line takes 35 cells; the scroller shows at most 34"},
      {"a fold that makes it too long", "[scroll]\n" + std::string(32, 'x') + "\u2026",
       "g.txt:2:33: the line takes 35 cells; the scroller shows at most 34"},
      {"an unknown section", "[scroll]\nx\n[music]",
       "g.txt:3:1: unknown section '[music]'; the sections are [scroll] and [farewell]"},
      {"a section twice", "[scroll]\nx\n[farewell]\n  [scroll]", "g.txt:4:3: [scroll] comes a second time"},
      {"text before any section", "\nHello\nthere\n[scroll]\nx",
       "g.txt:2:1: text before the first section; a greeting begins with [scroll] or [farewell]"},
      {"an empty [scroll]", "# n\n[scroll]\n# only a note\n[farewell]", "g.txt:2:1: [scroll] has no lines"},
      {"no section at all", "# only notes\n", "g.txt:1:1: no [scroll] or [farewell] section"},
      {"an unknown key", "[farewell]\n  music: on",
       "g.txt:2:3: unknown key 'music'; the keys are name, contact, goodbye and signature"},
      // What a file someone sends puts in a key or a section reaches the
      // terminal and the page named, never as itself, and cut.
      {"a key that sets the terminal's title", "[farewell]\n\x1b]0;owned\x07: x",
       "g.txt:2:1: unknown key '<U+001B>]0;owned<U+0007>'; the keys are name, contact, goodbye and signature"},
      {"a key with a NUL", std::string("[farewell]\nna\0me: x", 19),
       "g.txt:2:1: unknown key 'na<U+0000>me'; the keys are name, contact, goodbye and signature"},
      {"a key that turns the message around", "[farewell]\n\u202egnp: x",
       "g.txt:2:1: unknown key '<U+202E>gnp'; the keys are name, contact, goodbye and signature"},
      {"a key of tag characters", "[farewell]\n\U000E0041\U000E0042: x",
       "g.txt:2:1: unknown key '<U+E0041><U+E0042>'; the keys are name, contact, goodbye and signature"},
      {"a 3,000-character key", "[farewell]\n" + std::string(3000, 'k') + ": x",
       "g.txt:2:1: unknown key '" + std::string(60, 'k') + "'...; the keys are name, contact, goodbye and signature"},
      {"a section with a line break's kin",
       "[scroll]\nx\n[a\x0b"
       "b]",
       "g.txt:3:1: unknown section '[a<U+000B>b]'; the sections are [scroll] and [farewell]"},
      {"a line without a key", "[farewell]\nHello there",
       "g.txt:2:1: expected key: value (name, contact, goodbye or signature)"},
      {"a key twice", "[farewell]\nname: A\nName: B", "g.txt:3:1: 'name' is given a second time"},
      {"a farewell line too long", "[farewell]\ngoodbye: " + std::string(79, 'g'),
       "g.txt:2:88: the line takes 79 cells; a farewell line holds at most 78"},
      {"a farewell character not in the font", "[farewell]\ncontact: a{b", "g.txt:2:11: '{' is not in the font"},
      {"a name without banner letters", "[farewell]\nname: J@RG", "g.txt:2:8: '@' has no banner letter"},
      {"an emoji in a name", "[farewell]\nname: JO\u2764", "g.txt:2:9: '\u2764' has no banner letter"},
      {"a name mark without a letter", "[farewell]\nname: A\u201cB", "g.txt:2:8: '\u201c' has no banner letter"},
      {"a name too wide", "[farewell]\nname: ANNABELLA",
       "g.txt:2:7: the name takes 79 columns of block letters; the banner holds 70"},
  };
  // The checks are EXPECTs, so a row that fails does not hide the ones after it. A refusal must
  // give no words at all, not the part read before the mistake.
  for (const Refused& c : cases) {
    const ReadGreeting read = ParseGreeting(c.text, "g.txt");
    EXPECT_FALSE(read.words) << c.what;
    EXPECT_EQ(read.error, c.error) << c.what;
  }
}

// The whole file is no greeting: it says what the file is instead.
TEST(GreetingFile, SaysWhatAFileIsThatIsNoGreeting) {
  // These messages have no line or column, since the fault lies in the file as a whole. The UTF-16
  // rows pass their length, 6, as they contain NUL bytes that would otherwise end the string
  // early. A single byte order mark is fine before a greeting, as the table of accepted texts
  // shows; here it stands alone, or twice.
  const Refused cases[] = {
      {"an empty file", "", "g.txt: the file is empty; a greeting begins with [scroll] or [farewell]"},
      {"only a byte order mark", "\xef\xbb\xbf",
       "g.txt: the file is empty; a greeting begins with [scroll] or [farewell]"},
      {"UTF-16, little end first", std::string("\xff\xfe[\0s\0", 6),
       "g.txt: the file is UTF-16 text; a greeting is UTF-8 (save it again as UTF-8)"},
      {"UTF-16, big end first", std::string("\xfe\xff\0[\0s", 6),
       "g.txt: the file is UTF-16 text; a greeting is UTF-8 (save it again as UTF-8)"},
      {"UTF-16 without its mark", std::string("[\0s\0c\0", 6),
       "g.txt: the file is UTF-16 text; a greeting is UTF-8 (save it again as UTF-8)"},
      {"two byte order marks", "\xef\xbb\xbf\xef\xbb\xbf[scroll]\nx\n",
       "g.txt: the file begins with two byte order marks (U+FEFF); a greeting has one at most"},
      {"CR alone at the lines' ends", "[scroll]\rHello\r",
       "g.txt: the lines end in CR alone, as an old Mac's did; a greeting's lines end in LF or CR LF"},
  };
  // The same two checks as for the refusals with a position: no words, and the message exactly as
  // written.
  for (const Refused& c : cases) {
    const ReadGreeting read = ParseGreeting(c.text, "g.txt");
    EXPECT_FALSE(read.words) << c.what;
    EXPECT_EQ(read.error, c.error) << c.what;
  }
}

// The file's name comes first in the messages, so it is held to the same rule as an unknown key:
// characters that would not show are written as their numbers, and a long name is cut.
TEST(GreetingFile, NamesAFileWhoseNameWouldNotShow) {
  // A line break in the name would split the message in two. The name is put in quotes once
  // something in it has been replaced.
  EXPECT_EQ(ParseGreeting("", "a\nb").error,
            "'a<U+000A>b': the file is empty; a greeting begins with [scroll] or [farewell]");
  // Of the 10,000 letters the first 60 are kept. The dots stand outside the closing quote, so they
  // cannot be taken for part of the name, and the line and column still follow.
  EXPECT_EQ(ParseGreeting("x", std::string(10000, 'n')).error,
            "'" + std::string(60, 'n') +
                "'...:1:1: text before the first section; a greeting begins with [scroll] or "
                "[farewell]");
  std::string error;
  // Reading the file fails before any parsing, and its message goes through the same treatment of
  // the name. The reason after the colon is the system's own text.
  EXPECT_FALSE(ReadAtMost("/nonexistent/\x1b[2J", 10, error));
  EXPECT_EQ(error, "'/nonexistent/<U+001B>[2J': No such file or directory");
}

// The limit counts bytes of the whole file, notes included, and a file of exactly MaxGreetingBytes
// is still taken.
TEST(GreetingFile, RefusesAFileOverSixteenKiB) {
  std::string text = "[scroll]\nx\n# a long note";
  // The text ends inside a note, so the filling only lengthens that note. Were the last line a
  // scroll line, the text would be refused for its 34 cells and the test would say nothing about
  // the size.
  text.resize(MaxGreetingBytes, '#');
  EXPECT_TRUE(ParseGreeting(text, "g.txt").words);
  // A single line end is enough to go over, although it adds nothing to the greeting.
  EXPECT_EQ(ParseGreeting(text + "\n", "g.txt").error, "g.txt: the greeting is over 16 KiB");
}

// Goes through real files, where the tests above hand the text to the parser directly. The path as
// given must come first in the messages for content, for size and for the system's errors.
TEST(GreetingFile, LoadsAFileAndNamesItInItsMessages) {
  TempFolder folder;
  const std::string path = folder.File("greeting.txt");
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the file is read. Opening it again below empties the file first.
  std::ofstream(path) << "[scroll]\nHi\n";
  ASSERT_TRUE(LoadGreetingFile(path).words) << LoadGreetingFile(path).error;
  std::ofstream(path) << "[scroll]\nHi {)\n";
  // "Hi " takes three columns, so the brace is at 4. The parser stops at the first character it
  // cannot take and does not mention the bracket after it.
  EXPECT_EQ(LoadGreetingFile(path).error, path + ":2:4: '{' is not in the font");
  // The content would be one long note. Only the size can be the reason here, and it is reported
  // ahead of the missing section.
  std::ofstream(path) << std::string(MaxGreetingBytes + 100, '#');
  EXPECT_EQ(LoadGreetingFile(path).error, path + ": the greeting is over 16 KiB");
  EXPECT_EQ(LoadGreetingFile(folder.File("none.txt")).error, folder.File("none.txt") + ": No such file or directory");
  // A path that exists but cannot be read as a file gives the system's reason too, rather than
  // passing for an empty file.
  EXPECT_EQ(LoadGreetingFile(folder.Path()).error, folder.Path() + ": Is a directory");
}

}  // namespace
}  // namespace velokin
