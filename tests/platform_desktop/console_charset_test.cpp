// What the console writes for each code page 437 character in the character
// set of the terminal's locale.
#include <gtest/gtest.h>
#include <iconv.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "glyphs/letters.h"
#include "glyphs/pictographs.h"
#include "platform/desktop/console_charset.h"
#include "platform/desktop/console_format.h"
#include "tests/support/temp_folder.h"

namespace velokin {
namespace {

constexpr const char* Ascii = "ANSI_X3.4-1968";  // the C locale's

TEST(ConsoleGlyphsFor, EachCharacterSetGetsItsOwnBytesOrTheAsciiDrawing) {
  struct Case {
    const char* codeset;
    uint8_t code;
    const char* bytes;
  };
  const Case cases[] = {
      {"UTF-8", 0xDB, "\xE2\x96\x88"},  // full block
      {"UTF-8", 0xDC, "\xE2\x96\x84"},  // lower half block
      {"UTF-8", 0xDF, "\xE2\x96\x80"},  // upper half block
      {"UTF-8", 0x84, "\xC3\xA4"},      // ä
      {"UTF-8", 0x01, "\xE2\x98\xBA"},  // the smiley, not the control
      {"UTF-8", 0x7F, "\xE2\x8C\x82"},  // house
      {"UTF-8", 0xFF, "\xC2\xA0"},      // no-break space
      {"UTF-8", 0x00, " "},
      {"KOI8-R", 0xDB, "\x8D"},  // KOI8-R has the blocks and shades ...
      {"KOI8-R", 0xDC, "\x8C"},
      {"KOI8-R", 0xDF, "\x8B"},
      {"KOI8-R", 0xB1, "\x91"},
      {"KOI8-R", 0x84, "a"},      // ... but no ä: its plain letter
      {"ISO-8859-1", 0xDB, "#"},  // Latin-1 has no blocks ...
      {"ISO-8859-1", 0xDC, "_"},
      {"ISO-8859-1", 0xDF, "\""},
      {"ISO-8859-1", 0x84, "\xE4"},  // ... but the umlauts
      {"ISO-8859-1", 0xE1, "\xDF"},  // ß
      {"ISO-8859-1", 0x01, ":)"},    // the smiley as people type it
      {"BIG5", 0xDB, "#"},           // Big5 has the full and lower half blocks, not the upper:
      {"BIG5", 0xDC, "_"},           // the banner is drawn in ASCII throughout
      {"BIG5", 0xDF, "\""},
      {"BIG5", 0xB2, "%"},
      {Ascii, 0xB0, "."},  // the shades rise in ink up to the full block
      {Ascii, 0xB1, ":"},
      {Ascii, 0xB2, "%"},
      {Ascii, 0xDB, "#"},
      {Ascii, 0xDC, "_"},  // the half blocks keep to their edge of the cell
      {Ascii, 0xDF, "\""},
      {Ascii, 0xDD, "["},
      {Ascii, 0xDE, "]"},
      {Ascii, 0x84, "a"},
      {Ascii, 0xE1, "ss"},
      {Ascii, 0x9C, "GBP"},
      {Ascii, 0x41, "A"},
      {Ascii, 0x00, " "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConsoleGlyphsFor(c.codeset)[c.code], c.bytes) << c.codeset << " code " << int(c.code);
  }
}

TEST(ConsoleGlyphsFor, ControlsThatMoveTheCursorStayControlsEverywhere) {
  for (const char* codeset : {"UTF-8", "ISO-8859-1", Ascii, "NO-SUCH-CHARSET"}) {
    const ConsoleGlyphs glyphs = ConsoleGlyphsFor(codeset);
    for (uint8_t code : {'\r', '\n', '\a', '\b'}) {
      EXPECT_EQ(glyphs[code], std::string(1, static_cast<char>(code))) << codeset << " code " << int(code);
    }
  }
}

// The character set's own decoder reads it as characters, none of them a
// control but those kept; nothing else may reach the terminal.
std::optional<std::u32string> Decode(const std::string& codeset, const std::string& bytes) {
  iconv_t converter = iconv_open("UTF-32BE", codeset.c_str());
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "no decoder for " << codeset;
    return std::nullopt;
  }
  std::string in = bytes;
  unsigned char out[64];
  char* in_next = in.data();
  char* out_next = reinterpret_cast<char*>(out);
  size_t in_left = in.size();
  size_t out_left = sizeof out;
  const size_t result = iconv(converter, &in_next, &in_left, &out_next, &out_left);
  iconv_close(converter);
  if (result == static_cast<size_t>(-1) || in_left != 0 || (sizeof out - out_left) % 4 != 0) {
    return std::nullopt;
  }
  std::u32string characters;
  for (size_t i = 0; i + 4 <= sizeof out - out_left; i += 4) {
    characters.push_back((char32_t{out[i]} << 24) | (char32_t{out[i + 1]} << 16) | (char32_t{out[i + 2]} << 8) |
                         out[i + 3]);
  }
  return characters;
}

TEST(ConsoleGlyphsFor, EveryCodeIsCharactersTheLocaleDefines) {
  for (const char* codeset : {"UTF-8", "ISO-8859-1", "ISO-8859-15", "KOI8-R", "EUC-JP", Ascii}) {
    const ConsoleGlyphs glyphs = ConsoleGlyphsFor(codeset);
    for (int code = 0; code < 256; ++code) {
      const std::optional<std::u32string> characters = Decode(codeset, glyphs[code]);
      ASSERT_TRUE(characters && !characters->empty()) << codeset << " code " << code;
      const bool kept = code == '\r' || code == '\n' || code == '\a' || code == '\b';
      for (const char32_t character : *characters) {
        EXPECT_EQ(character < 0x20 || (character >= 0x7F && character < 0xA0), kept)
            << codeset << " code " << code << " gives U+" << std::hex << uint32_t{character};
      }
      EXPECT_TRUE(!kept || characters->size() == 1) << codeset << " code " << code;
    }
  }
}

TEST(ConsoleGlyphsFor, CodePage437ItselfGetsEveryPrintableCodeBack) {
  const ConsoleGlyphs glyphs = ConsoleGlyphsFor("IBM437");
  for (int code = 0x20; code < 256; ++code) {
    if (code != 0x7F) {  // the house, which the converter takes for DEL
      EXPECT_EQ(glyphs[code], std::string(1, static_cast<char>(code))) << code;
    }
  }
}

TEST(ConsoleGlyphsFor, AnUnknownCharacterSetGetsAsciiAndTheDrawing) {
  const ConsoleGlyphs glyphs = ConsoleGlyphsFor("NO-SUCH-CHARSET");
  EXPECT_EQ(glyphs['A'], "A");
  EXPECT_EQ(glyphs[0xDB], "#");
  EXPECT_EQ(glyphs[0x84], "a");
}

// A greeting's farewell: each code its character in a UTF-8 terminal; in a
// character set without it, its closest plain letters, never "?".
TEST(ConsoleGlyphsFor, AGreetingsCodesGetTheirLettersOrTheirPlainForms) {
  CodePage page = IntroCodePage();
  const std::pair<uint8_t, std::u32string> given[] = {{0xB0, U"ł"},
                                                      {0xB1, U"Ж"},
                                                      {0xB2, U"ß"},
                                                      {0xB3, U"\u2764\uFE0F"},
                                                      {0xB4, U"\U0001F468\u200D\U0001F469"},
                                                      {0xB5, U"Ő"},
                                                      {0xB6, U"€"},
                                                      {0x01, U"Щ"},
                                                      {0x82, U"é"},
                                                      {0xB7, U"\U0001F600"}};
  for (const auto& [code, text] : given) {
    page.texts[code] = text;
  }
  struct Case {
    const char* codeset;
    uint8_t code;
    const char* bytes;
  };
  const Case cases[] = {
      {"UTF-8", 0xB0, "\xC5\x82"},
      {"UTF-8", 0xB1, "\xD0\x96"},
      {"UTF-8", 0xB3, "\xE2\x9D\xA4\xEF\xB8\x8F"},
      {"UTF-8", 0xB4, "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9"},
      {"UTF-8", 0xDB, "\xE2\x96\x88"},  // the banner's blocks stay
      {"ISO-8859-1", 0xB0, "l"},
      {"ISO-8859-1", 0xB1, "Zh"},
      {"ISO-8859-1", 0xB2, "\xDF"},
      {"ISO-8859-1", 0xB3, "<3"},
      {"ISO-8859-1", 0xB4, "*"},
      {"ISO-8859-1", 0xB5, "O"},
      {"ISO-8859-1", 0xB6, "EUR"},
      {"ISO-8859-1", 0x01, "Shch"},
      {"ISO-8859-1", 0x82, "\xE9"},
      {"ISO-8859-1", 0xB7, ":)"},
      {"ISO-8859-1", 0xDB, "#"},
      {"ISO-8859-15", 0xB6, "\xA4"},
      {"KOI8-R", 0xB1, "\xF6"},
      {Ascii, 0xB2, "ss"},
      {Ascii, 0x82, "e"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConsoleGlyphsFor(c.codeset, page)[c.code], c.bytes) << c.codeset << " code " << int(c.code);
  }
}

// Every letter, mark and emoji of the font has a plain form in ASCII.
TEST(ConsoleGlyphsFor, NoCharacterOfTheFontBecomesAQuestionMark) {
  std::vector<char32_t> characters;
  for (const LetterGlyph& letter : Letters()) {
    characters.push_back(letter.character);
  }
  const std::u32string emoji(DrawnEmoji());
  characters.insert(characters.end(), emoji.begin(), emoji.end());
  for (size_t first = 0; first < characters.size(); first += 100) {
    CodePage page = IntroCodePage();
    for (size_t i = first; i < characters.size() && i < first + 100; ++i) {
      page.texts[0x80 + i - first] = std::u32string(1, characters[i]);
    }
    const ConsoleGlyphs glyphs = ConsoleGlyphsFor(Ascii, page);
    for (size_t i = first; i < characters.size() && i < first + 100; ++i) {
      const std::string& plain = glyphs[0x80 + i - first];
      const bool question = characters[i] == '?' || characters[i] == 0xBF;  // '¿' is one in plain text
      EXPECT_TRUE(question || (plain != "?" && !plain.empty())) << "U+" << std::hex << uint32_t{characters[i]};
      for (const char c : plain) {
        EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "U+" << std::hex << uint32_t{characters[i]};
      }
    }
  }
}

// Sets a variable for one scope and puts back what was there.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      old_ = old;
    }
    setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(LocaleCodeset, NamesTheCharacterSetOfTheLocaleInTheEnvironment) {
  struct Case {
    const char* locale;
    const char* codeset;
  };
  const Case cases[] = {
      {"C", Ascii},
      {"POSIX", Ascii},
      {"C.UTF-8", "UTF-8"},
      {"xx_NOWHERE.UTF-8", Ascii},  // not on this machine: the C locale is what is in effect
  };
  const std::string before = std::setlocale(LC_CTYPE, nullptr);
  for (const Case& c : cases) {
    ScopedVariable all("LC_ALL", c.locale);
    EXPECT_EQ(LocaleCodeset(), c.codeset) << c.locale;
    EXPECT_EQ(std::setlocale(LC_CTYPE, nullptr), before) << "the process locale changed";
  }
}

TEST(LocaleCodeset, ALatin1LocaleGetsLatin1AndTheDrawnBlocks) {
  TempFolder locales;
  const std::string command =
      "localedef -c -i en_US -f ISO-8859-1 '" + locales.File("en_US.ISO-8859-1") + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << "localedef failed (the Debian package locales has its sources)";
  ScopedVariable path("LOCPATH", locales.Path());
  ScopedVariable all("LC_ALL", "en_US.ISO-8859-1");
  const std::string codeset = LocaleCodeset();
  EXPECT_EQ(codeset, "ISO-8859-1");
  ConsoleFormatter console(ConsoleStyle{false, codeset});
  EXPECT_EQ(console.Format("\xDB\xDC\xDF M\x84rchen\r\n", 14), "#_\" M\xE4rchen\n");  // off a terminal: LF alone
}

}  // namespace
}  // namespace velokin
