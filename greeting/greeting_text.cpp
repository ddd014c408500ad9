#include "greeting/greeting_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

#include "greeting/banner.h"
#include "codec/cp437.h"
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

bool Shows(char32_t c) {
  const bool control = c < 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0xAD;
  const bool combining = c >= 0x300 && c <= 0x36F;
  const bool layout = (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) ||
                      (c >= 0x205F && c <= 0x206F) || c == 0xFEFF;
  const bool unassignedOrPrivate = (c >= 0xE000 && c <= 0xF8FF) || (c >= 0xFFF0 && c <= 0xFFFF) || c >= 0xF0000;
  return c != ' ' && !control && !combining && !layout && !unassignedOrPrivate;
}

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

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string NameOfCharacter(char32_t c) {
  if (!Shows(c)) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    return name;
  }
  std::string quoted = "'";
  AppendUtf8(quoted, c);
  return quoted + "'";
}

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
