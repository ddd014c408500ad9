// Text as keyboards and pasting give it: composed before anything else, the
// invisible characters dropped, other spaces plain ones, emoji taken whole;
// and the codes a greeting's characters are given.
#include "greeting/greeting_text.h"

#include <gtest/gtest.h>

#include <string>

#include "codec/cp437.h"
#include "glyphs/letters.h"
#include "glyphs/pictographs.h"
#include "greeting/composed_form.h"
#include "greeting/greeting_codes.h"
#include "greeting/greeting_file.h"

namespace velokin {
namespace {

// Follows text from its UTF-8 bytes to cells, from cells to one-byte codes, and through whole
// files to the refusals. ReadGreetingText is tested for cells, ComposedForm and GreetingCodes are
// tested by themselves, and ParseGreeting shows how running out of codes and bad characters are
// reported. The helper here writes a cell of one character as it is and a longer one in brackets,
// so an accent left uncomposed inside a cell, or a selector kept on a letter, shows up as a
// difference.
std::u32string Cells(const GreetingText& text) {
  std::u32string out;
  for (const GreetingCell& cell : text.cells) {
    out += cell.text.size() == 1 ? cell.text : U"[" + cell.text + U"]";
  }
  return out;
}

TEST(TextForms, AreComposedAndCleanedBeforeTheFontIsAsked) {
  struct Case {
    const char* what;
    const char* utf8;
    std::u32string cells;
  };
  const Case cases[] = {
      {"e and a combining acute", "Zoe\u0301", U"Zoé"},
      {"a capital and a caron", "S\u030Cte\u030Cpa\u0301n", U"Štěpán"},
      {"iota with dialytika and tonos", "\u03B9\u0308\u0301", U"ΐ"},
      {"Cyrillic short i", "\u0438\u0306", U"й"},
      {"the angstrom sign", "\u212B", U"Å"},
      {"Greek with oxia", "\u1F71", U"ά"},
      {"the Greek question mark", "\u037E", U";"},
      {"the soft hyphen", "Weih\u00ADnachten", U"Weihnachten"},
      {"the zero-width space and joiners", "a\u200Bb\u200Cc\u200Dd", U"abcd"},
      {"the word joiner and the byte-order mark", "\u2060x\uFEFF", U"x"},
      {"a variation selector on a letter", "a\uFE0F", U"a"},
      {"other spaces", "a\u00A0b\u2002c\u202Fd\u3000e", U"a b c d e"},
      {"typographic marks", "\u2018x\u2019 \u201Cy\u201D \u201Fz \u2013 \u2026", U"'x' \"y\" \"z - ..."},
      {"the low double quote is drawn", "\u201Eja\u201C", U"„ja\""},
  };
  for (const Case& c : cases) {
    const GreetingText text = ReadGreetingText(c.utf8, Drawn::ByTheFont);
    // The streamed part is evaluated only when the check fails, that is when there is a problem to
    // dereference.
    EXPECT_FALSE(text.problem) << c.what << ": " << text.problem->what;
    EXPECT_EQ(Cells(text), c.cells) << c.what;
  }
}

TEST(TextForms, ComposedFormPutsMarksInOrderAndComposesWhatItCan) {
  EXPECT_EQ(ComposedForm(U"a\u0328\u0301"), U"\u0105\u0301") << "ogonek first, then the acute that has no pair";
  // The ogonek has the lower combining class and is sorted before the acute. Composing before
  // sorting would give U+00E1 with a loose ogonek instead.
  EXPECT_EQ(ComposedForm(U"a\u0301\u0328"), U"\u0105\u0301") << "the same in canonical order";
  // Composes in two steps: u and the diaeresis give U+00FC, and that with the acute gives U+01D8.
  EXPECT_EQ(ComposedForm(U"u\u0308\u0301"), U"\u01D8");
  EXPECT_EQ(ComposedForm(U"\u4E2D\u0301"), U"\u4E2D\u0301");
}

TEST(TextForms, EmojiAreOneCellEachWithTheirWholeSequence) {
  struct Case {
    const char* what;
    const char* utf8;
    std::u32string text;
    char32_t drawnAs;  // 0: the neutral pictograph
  };
  // A sequence keeps all its code points in the cell's text even where the picture shows less: the
  // thumb with a skin tone is drawn as the plain thumb, and a joined family as the neutral
  // pictograph.
  const Case cases[] = {
      {"a tree", "\U0001F384", U"\U0001F384", 0x1F384},
      {"a heart with its selector", "\u2764\uFE0F", U"\u2764\uFE0F", 0x2764},
      {"a thumb with a skin tone", "\U0001F44D\U0001F3FD", U"\U0001F44D\U0001F3FD", 0x1F44D},
      {"Mrs Claus", "\U0001F936", U"\U0001F936", 0x1F936},
      {"a family joined", "\U0001F468\u200D\U0001F469\u200D\U0001F467", U"\U0001F468\u200D\U0001F469\u200D\U0001F467",
       0},
      {"a person with a gender", "\U0001F937\u200D\u2640\uFE0F", U"\U0001F937\u200D\u2640\uFE0F", 0},
      {"a flag", "\U0001F1E9\U0001F1EA", U"\U0001F1E9\U0001F1EA", 0},
      {"a tag flag", "\U0001F3F4\U000E0067\U000E0062\U000E007F", U"\U0001F3F4\U000E0067\U000E0062\U000E007F", 0},
      {"a keycap", "1\uFE0F\u20E3", U"1\uFE0F\u20E3", 0},
      {"an emoji not drawn", "\U0001F984", U"\U0001F984", 0},
      {"a skin tone without its picture", "\U0001F3FD", U"\U0001F3FD", 0},
  };
  for (const Case& c : cases) {
    const GreetingText text = ReadGreetingText(c.utf8, Drawn::ByTheFont);
    ASSERT_FALSE(text.problem) << c.what << ": " << text.problem->what;
    // Must stop the test on any other count, since the first cell is read next.
    ASSERT_EQ(text.cells.size(), 1u) << c.what;
    EXPECT_EQ(text.cells[0].text, c.text) << c.what;
    // Compares pointers, not pictures. A null on both sides would pass, but the four emoji
    // expected to have a picture are also in the list below, which demands one for each.
    EXPECT_EQ(text.cells[0].glyph, c.drawnAs ? PictographRows(c.drawnAs) : &NeutralPictograph()) << c.what;
  }
  const GreetingText mixed = ReadGreetingText("\u00C0 bient\u00F4t \U0001F384\u2764\uFE0F!", Drawn::ByTheFont);
  // Ten cells for the words and spaces, then the tree, the heart with its selector, and the
  // exclamation mark. Columns count from 1 and in characters: the heart is in column 12, though
  // its first byte is the 17th.
  EXPECT_EQ(mixed.cells.size(), 13u);
  EXPECT_EQ(mixed.cells[11].column, 12u) << "the heart's column is its own";
  for (const char32_t emoji : std::u32string(U"❤♥💕⭐★✨🎄🎅🤶⛄☃❄🎁🔔🕯🌟🙂😊😀😉😘🥰🥂🍾🎉👋🤗🙏"
                                             U"👍")) {
    EXPECT_NE(PictographRows(emoji), nullptr) << uint32_t{emoji};
  }
}

TEST(GreetingCodes, KeepAsciiAndCodePage437AndGiveOthersFreeCodes) {
  GreetingCodes codes;
  // All calls go to the same codes object, so what one call assigns is still there for the next.
  const auto code = [&codes](const std::u32string& text) {
    return codes.CodeFor(GreetingCell{text, LetterRows(text[0]), 1});
  };
  EXPECT_EQ(code(U"A"), 'A');
  // Code page 437 has é at 0x82, while it has no ł, which therefore needs a code given to it.
  EXPECT_EQ(code(U"é"), 0x82);
  const std::optional<uint8_t> l = code(U"ł");
  ASSERT_TRUE(l);
  EXPECT_EQ(code(U"ł"), l) << "once a character";
  EXPECT_EQ(codes.Page()->texts[*l], U"ł");
  EXPECT_EQ(codes.Page()->glyphs[*l], LetterRows(U'ł'));
  // Among these are the bell, backspace, line feed and carriage return, and the block characters
  // of code page 437. They must keep their meaning however many letters are given codes.
  for (const uint8_t kept : {0x00, 0x07, 0x08, 0x0A, 0x0D, 0xDB, 0xDC, 0xDF}) {
    EXPECT_NE(*l, kept);
    EXPECT_EQ(codes.Page()->texts[kept], IntroCodePage().texts[kept]) << int(kept);
  }
}

TEST(GreetingCodes, RunOutAfterAllTheFreeOnesAreGiven) {
  std::string line;
  std::string file = "[scroll]\n";
  size_t used = 0;
  for (const LetterGlyph& letter : Letters()) {
    // ASCII characters keep their own codes and would use up none of the free ones.
    if (letter.character < 0x80) {
      continue;
    }
    AppendUtf8(line, letter.character);
    if (++used % 30 == 0) {
      file += line + "\n";
      line.clear();
    }
    if (used == GreetingCodeCount) {
      break;
    }
  }
  file += line + "\n";
  ASSERT_TRUE(ParseGreeting(file, "g.txt").words) << ParseGreeting(file, "g.txt").error;
  const ReadGreeting over = ParseGreeting(file + "\u0416\n", "g.txt");
  EXPECT_EQ(over.error,
            "g.txt:8:1: the greeting uses more than 153 different characters beyond ASCII, all the intro "
            "has codes for");
}

TEST(GreetingFile, TellsEveryRefusalAtOnceInTheOrderOfTheFile) {
  // Columns count from the start of the line, key included: in "name: J@" the @ is the 8th
  // character. The name fails for want of a banner letter and the others for want of a font glyph,
  // yet the refusals follow the lines, not the kind of check.
  const ReadGreeting read =
      ParseGreeting("[scroll]\nGood {\nfine\n[farewell]\ncontact: a}b\ngoodbye: \u4E2D\nname: J@\n", "greeting.txt");
  // A single refusal is enough to leave the result without words.
  EXPECT_FALSE(read.words);
  EXPECT_EQ(read.error,
            "greeting.txt:2:6: '{' is not in the font\n"
            "greeting.txt:5:11: '}' is not in the font\n"
            "greeting.txt:6:10: '\u4E2D' is not in the font, which has the Latin, Greek and Cyrillic scripts and "
            "emoji\n"
            "greeting.txt:7:8: '@' has no banner letter");
  EXPECT_EQ(RefusalReport("velokin", "a:1:1: x\na:2:1: y"), "velokin: a:1:1: x\nvelokin: a:2:1: y\n");
}

}  // namespace
}  // namespace velokin
