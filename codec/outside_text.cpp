/*
 * Makes text printable inside a message by decoding it a code point at a time and replacing what
 * ShowsAsItself rejects. OutsideName uses the same test to decide whether a name can stay bare,
 * and hands the whole text to OutsideText at the first obstacle.
 */
#include "codec/outside_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "codec/cp437.h"
#include "codec/hidden_characters.h"

namespace velokin {

namespace {

std::string CodeName(char32_t c) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
  return name;
}

std::string Escaped(uint8_t byte) {
  char text[5];
  std::snprintf(text, sizeof text, "\\x%02X", byte);
  return text;
}

void AppendShown(std::string& out, char32_t c) {
  if (!ShowsAsItself(c)) {
    out += "<" + CodeName(c) + ">";
    return;
  }
  // Unescaped, a quote in the text would look like the closing one, and a backslash like the start
  // of a \xNN byte.
  if (c == '\\' || c == '\'') {
    out += '\\';
  }
  AppendUtf8(out, c);
}

}  // namespace

bool ShowsAsItself(char32_t c) {
  const HiddenRange* const end = HiddenCharacters + HiddenRangeCount;
  const HiddenRange* range =
      std::upper_bound(HiddenCharacters, end, c, [](char32_t code, const HiddenRange& r) { return code < r.first; });
  // Ranges are sorted and disjoint, so only the last one starting at or before c can hold it.
  return range == HiddenCharacters || c > (range - 1)->last;
}

std::string NameOfCharacter(char32_t c) {
  if (!ShowsAsItself(c) || c == ' ') {
    return CodeName(c);
  }
  std::string quoted = "'";
  AppendUtf8(quoted, c);
  return quoted + "'";
}

std::string OutsideText(std::string_view text, size_t length) {
  std::string quoted = "'";
  size_t shown = 0;
  size_t at = 0;
  while (at < text.size() && shown < length) {
    size_t next = at;
    char32_t c = 0;
    if (NextCodePoint(text, next, c)) {
      AppendShown(quoted, c);
    } else {
      quoted += Escaped(static_cast<uint8_t>(text[at]));
      // Moves on by a single byte, so decoding resumes right after the bad one and the loop cannot
      // stall.
      next = at + 1;
    }
    at = next;
    ++shown;
  }
  quoted += '\'';
  if (at < text.size()) {
    quoted += "...";
  }
  return quoted;
}

std::string OutsideName(std::string_view text, size_t length) {
  size_t characters = 0;
  for (size_t at = 0; at < text.size(); ++characters) {
    char32_t c = 0;
    // The length is tested only while text remains: with a limit of 60, 60 characters stay bare
    // and a 61st causes quoting.
    if (characters == length || !NextCodePoint(text, at, c) || !ShowsAsItself(c)) {
      return OutsideText(text, length);
    }
  }
  return std::string(text);
}

}  // namespace velokin
