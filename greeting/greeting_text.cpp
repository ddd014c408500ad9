#include "greeting/greeting_text.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "greeting/banner.h"
#include "codec/cp437.h"
#include "codec/outside_text.h"
#include "scroller/font.h"

namespace velokin {

namespace {

struct Fold {
  char32_t from;
  std::string_view to;
};

// What a phone's keyboard or a word processor makes of plain marks.
constexpr std::array<Fold, 12> Folds = {{
    {0x2018, "'"},   // left single quotation mark
    {0x2019, "'"},   // right single quotation mark
    {0x201A, "'"},   // single low quotation mark
    {0x201C, "\""},  // left double quotation mark
    {0x201D, "\""},  // right double quotation mark
    {0x201E, "\""},  // double low quotation mark
    {0x2011, "-"},   // non-breaking hyphen
    {0x2013, "-"},   // en dash
    {0x2014, "-"},   // em dash
    {0x2026, "..."},  // horizontal ellipsis
    {0x00A0, " "},   // no-break space
    {0x202F, " "},   // narrow no-break space
}};

bool Draws(uint8_t code, Drawn drawn) {
  if (drawn == Drawn::ByTheBanner) {
    return BannerHasLetter(static_cast<char>(code));
  }
  return code == ' ' || GlyphFor(code) != nullptr;
}

std::string_view Folded(char32_t c) {
  for (const Fold& fold : Folds) {
    if (fold.from == c) {
      return fold.to;
    }
  }
  return {};
}

}  // namespace

GreetingText ReadGreetingText(std::string_view utf8, Drawn drawn) {
  GreetingText text;
  const auto refuse = [&](size_t column, std::string what) {
    text.problem = TextProblem{column, std::move(what)};
    return text;
  };
  size_t column = 0;
  for (size_t i = 0; i < utf8.size();) {
    column += 1;
    char32_t c = 0;
    if (!NextCodePoint(utf8, i, c)) {
      return refuse(column, "the text is not UTF-8");
    }
    std::string codes(Folded(c));
    if (codes.empty()) {
      const std::optional<uint8_t> code = UnicodeToCp437(c);
      codes.assign(code ? 1 : 0, static_cast<char>(code.value_or(0)));
    }
    const bool drawable = !codes.empty() && std::all_of(codes.begin(), codes.end(), [drawn](char code) {
      return Draws(static_cast<uint8_t>(code), drawn);
    });
    if (!drawable) {
      const char* where = drawn == Drawn::ByTheBanner ? " has no banner letter" : " is not in the font";
      return refuse(column, NameOfCharacter(c) + where);
    }
    text.cp437 += codes;
    text.columns.insert(text.columns.end(), codes.size(), column);
  }
  return text;
}

}  // namespace velokin
