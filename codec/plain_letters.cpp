#include "codec/plain_letters.h"

#include <algorithm>
#include <array>

#include "codec/unicode_tables.h"

namespace velokin {

namespace {

struct Spelling {
  char32_t c;
  std::string_view plain;
};

// Small letters only: a capital is spelt as its small letter, capitalised.
// clang-format off
constexpr std::array<Spelling, 118> Spellings = {{
    // Latin letters that are no base and mark
    {0x00DF, "ss"}, {0x1E9E, "SS"}, {0x00E6, "ae"}, {0x00F0, "d"}, {0x00F8, "o"}, {0x00FE, "th"}, {0x0111, "d"},
    {0x0127, "h"},
    {0x0131, "i"}, {0x0142, "l"}, {0x0153, "oe"}, {0x0237, "j"},
    // Greek
    {0x03B1, "a"}, {0x03B2, "v"}, {0x03B3, "g"}, {0x03B4, "d"}, {0x03B5, "e"}, {0x03B6, "z"}, {0x03B7, "i"},
    {0x03B8, "th"}, {0x03B9, "i"}, {0x03BA, "k"}, {0x03BB, "l"}, {0x03BC, "m"}, {0x03BD, "n"}, {0x03BE, "x"},
    {0x03BF, "o"}, {0x03C0, "p"}, {0x03C1, "r"}, {0x03C2, "s"}, {0x03C3, "s"}, {0x03C4, "t"}, {0x03C5, "y"},
    {0x03C6, "f"}, {0x03C7, "ch"}, {0x03C8, "ps"}, {0x03C9, "o"},
    // Cyrillic
    {0x0430, "a"}, {0x0431, "b"}, {0x0432, "v"}, {0x0433, "g"}, {0x0434, "d"}, {0x0435, "e"}, {0x0436, "zh"},
    {0x0437, "z"}, {0x0438, "i"}, {0x0439, "y"}, {0x043A, "k"}, {0x043B, "l"}, {0x043C, "m"}, {0x043D, "n"},
    {0x043E, "o"}, {0x043F, "p"}, {0x0440, "r"}, {0x0441, "s"}, {0x0442, "t"}, {0x0443, "u"}, {0x0444, "f"},
    {0x0445, "kh"}, {0x0446, "ts"}, {0x0447, "ch"}, {0x0448, "sh"}, {0x0449, "shch"}, {0x044A, "\""},
    {0x044B, "y"}, {0x044C, "'"}, {0x044D, "e"}, {0x044E, "yu"}, {0x044F, "ya"}, {0x0450, "e"}, {0x0451, "yo"},
    {0x0452, "dj"}, {0x0453, "gj"}, {0x0454, "ye"}, {0x0455, "dz"}, {0x0456, "i"}, {0x0457, "yi"}, {0x0458, "j"},
    {0x0459, "lj"}, {0x045A, "nj"}, {0x045B, "c"}, {0x045C, "kj"}, {0x045D, "i"}, {0x045E, "u"}, {0x045F, "dz"},
    {0x0491, "g"},
    // Typed marks
    {0x00A9, "(C)"}, {0x00AB, "<<"}, {0x00AE, "(R)"}, {0x00B0, "deg"}, {0x00B1, "+/-"}, {0x00B2, "2"},
    {0x00B3, "3"}, {0x00B5, "u"}, {0x00B6, "P"}, {0x00B7, "."}, {0x00BB, ">>"}, {0x00BC, "1/4"},
    {0x00BD, "1/2"}, {0x00BE, "3/4"}, {0x00D7, "x"}, {0x00F7, "/"}, {0x2020, "+"}, {0x2022, "*"},
    {0x00A3, "GBP"}, {0x00A7, "S"}, {0x00BF, "?"}, {0x00A1, "!"}, {0x201E, "\""}, {0x2030, "0/00"},
    {0x2039, "<"}, {0x203A, ">"}, {0x20AC, "EUR"}, {0x2122, "TM"},
    // Pictures with a plain form of their own
    {0x2605, "*"}, {0x2665, "<3"}, {0x2764, "<3"}, {0x1F495, "<3"},
}};
// clang-format on

// The small letter for a capital, where it has one.
char32_t Small(char32_t c) {
  for (const CharacterMap& entry : Capitals) {
    if (entry.to == c) {
      return entry.from;
    }
  }
  return c;
}

// A letter without its marks: é as e, ǘ as u.
char32_t Base(char32_t c) {
  for (;;) {
    const auto pair = std::find_if(CanonicalPairs.begin(), CanonicalPairs.end(),
                                   [c](const CanonicalPair& p) { return p.composed == c; });
    if (pair == CanonicalPairs.end()) {
      return c;
    }
    c = pair->first;
  }
}

std::string_view Spelt(char32_t c) {
  for (const Spelling& spelling : Spellings) {
    if (spelling.c == c) {
      return spelling.plain;
    }
  }
  return {};
}

bool Smiley(char32_t c) {
  return c == 0x263A || c == 0x263B || (c >= 0x1F600 && c <= 0x1F64F) || (c >= 0x1F910 && c <= 0x1F92F) || c == 0x1F970;
}

std::string PlainOf(char32_t c) {
  const char32_t base = Base(c);
  if (base < 0x80) {
    return base >= 0x20 && base < 0x7F ? std::string(1, static_cast<char>(base)) : std::string();
  }
  const char32_t small = Small(base);
  std::string plain(Spelt(small));
  if (small != base && !plain.empty()) {
    plain[0] = static_cast<char>(plain[0] >= 'a' && plain[0] <= 'z' ? plain[0] - 'a' + 'A' : plain[0]);
  }
  if (plain.empty() && Smiley(c)) {
    plain = ":)";
  }
  return plain;
}

bool PictureOrPart(char32_t c) {
  const auto range = std::upper_bound(PictographRanges.begin(), PictographRanges.end(), c,
                                      [](char32_t key, const CharacterRange& r) { return key < r.first; });
  return (range != PictographRanges.begin() && c <= std::prev(range)->last) || (c >= 0x1F1E6 && c <= 0x1F1FF);
}

}  // namespace

std::string PlainLetters(std::u32string_view text) {
  std::string plain;
  for (const char32_t c : text) {
    plain += PlainOf(c);
  }
  // An emoji with no plain form of its own is a star, as a person would
  // type one in plain text.
  if (plain.empty() && !text.empty() && PictureOrPart(text[0])) {
    plain = "*";
  }
  return plain;
}

}  // namespace velokin
