#include "greeting/greeting_text.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "codec/cp437.h"
#include "codec/outside_text.h"
#include "glyphs/letters.h"
#include "greeting/banner.h"
#include "greeting/composed_form.h"
#include "greeting/emoji.h"

namespace velokin {

namespace {

struct Fold {
  char32_t from;
  std::string_view to;
};

// What a phone's keyboard or a word processor makes of plain marks.
constexpr std::array<Fold, 13> Folds = {{
    {0x2018, "'"},    // left single quotation mark
    {0x2019, "'"},    // right single quotation mark
    {0x201A, "'"},    // single low quotation mark
    {0x201B, "'"},    // single high-reversed quotation mark
    {0x201C, "\""},   // left double quotation mark
    {0x201D, "\""},   // right double quotation mark
    {0x201F, "\""},   // double high-reversed quotation mark
    {0x2010, "-"},    // hyphen
    {0x2011, "-"},    // non-breaking hyphen
    {0x2012, "-"},    // figure dash
    {0x2013, "-"},    // en dash
    {0x2014, "-"},    // em dash
    {0x2026, "..."},  // horizontal ellipsis
}};

// Characters that show nothing: pasted text and some keyboards put them in
// where a person sees no difference.
bool Invisible(char32_t c) {
  return c == 0x00AD || c == 0x034F || (c >= 0x200B && c <= 0x200D) || (c >= 0x2060 && c <= 0x2064) || c == 0xFEFF ||
         (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
}

bool OtherSpace(char32_t c) {
  return c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Latin, Greek and Cyrillic with their marks, and the punctuation, symbols
// and pictographs every script shares: a character of these the font lacks
// is only missing from it; any other belongs to a script it does not have.
bool OfTheFontsScripts(char32_t c) {
  return c < 0x0530 || (c >= 0x1C80 && c <= 0x1C8F) || (c >= 0x1D00 && c <= 0x2BFF) || (c >= 0x2C60 && c <= 0x2C7F) ||
         (c >= 0x2DE0 && c <= 0x2DFF) || (c >= 0xA640 && c <= 0xA69F) || (c >= 0xA720 && c <= 0xA7FF) ||
         (c >= 0xAB30 && c <= 0xAB6F) || (c >= 0xE000 && c <= 0xF8FF) || (c >= 0xFB00 && c <= 0xFB06) ||
         (c >= 0xFE00 && c <= 0xFE2F) || c >= 0xFFF0;
}

std::string_view Folded(char32_t c) {
  for (const Fold& fold : Folds) {
    if (fold.from == c) {
      return fold.to;
    }
  }
  return {};
}

struct Character {
  char32_t c;
  size_t column;
};

// The line's characters in their composed form, each with the column of the
// first character it came from. A letter and the marks after it compose
// together; marks never join across another letter.
std::vector<Character> ComposedCharacters(const std::u32string& text) {
  std::vector<Character> out;
  for (size_t start = 0; start < text.size();) {
    size_t end = start + 1;
    while (end < text.size() && CombiningClassOf(text[end]) != 0) {
      ++end;
    }
    // Where nothing composed, each character keeps its own column.
    const std::u32string composed = ComposedForm(std::u32string_view(text).substr(start, end - start));
    for (size_t k = 0; k < composed.size(); ++k) {
      out.push_back({composed[k], start + 1 + (composed.size() == end - start ? k : 0)});
    }
    start = end;
  }
  return out;
}

std::string Refusal(char32_t c, Drawn drawn) {
  if (drawn == Drawn::ByTheBanner) {
    return NameOfCharacter(c) + " has no banner letter";
  }
  if (!OfTheFontsScripts(c)) {
    return NameOfCharacter(c) + " is not in the font, which has the Latin, Greek and Cyrillic scripts and emoji";
  }
  return NameOfCharacter(c) + " is not in the font";
}

}  // namespace

GreetingText ReadGreetingText(std::string_view utf8, Drawn drawn) {
  GreetingText text;
  std::u32string decoded;
  for (size_t i = 0; i < utf8.size();) {
    char32_t c = 0;
    if (!NextCodePoint(utf8, i, c)) {
      text.problem = TextProblem{decoded.size() + 1, "the text is not UTF-8"};
      return text;
    }
    decoded.push_back(c);
  }
  const std::vector<Character> characters = ComposedCharacters(decoded);
  std::u32string plain;
  for (const Character& ch : characters) {
    plain.push_back(ch.c);
  }
  for (size_t i = 0; i < characters.size();) {
    const char32_t c = characters[i].c;
    const size_t column = characters[i].column;
    const auto add = [&](std::u32string cellText, const GlyphRows* glyph) {
      text.cells.push_back({std::move(cellText), glyph, column});
    };
    const GlyphRows* letter = LetterRows(c);
    const bool banner = drawn == Drawn::ByTheBanner;
    // A letter that is also an emoji (the copyright sign) is drawn as the
    // letter; a digit only when no keycap follows.
    if (!banner && EmojiStartsAt(plain, i) && (letter == nullptr || KeycapStartsAt(plain, i))) {
      const EmojiCell emoji = ReadEmoji(plain, i);
      add(emoji.text, emoji.glyph);
      continue;
    }
    ++i;
    if (Invisible(c)) {
      continue;
    }
    const char32_t shown = OtherSpace(c) ? U' ' : c;
    const std::string_view folded = Folded(shown);
    const bool bannerHasFolded = std::all_of(folded.begin(), folded.end(), [](char f) { return BannerHasLetter(f); });
    if (!folded.empty() && (!banner || bannerHasFolded)) {
      for (const char f : folded) {
        add(std::u32string(1, static_cast<char32_t>(f)), LetterRows(static_cast<char32_t>(f)));
      }
    } else if (banner ? shown == ' ' || BannerHasLetter(shown) : shown == ' ' || letter != nullptr) {
      add(std::u32string(1, shown), shown == ' ' ? nullptr : letter);
    } else {
      text.problem = TextProblem{column, Refusal(c, drawn)};
      return text;
    }
  }
  return text;
}

}  // namespace velokin
