/*
 * Builds the quoted form of a word in one pass, taking one character at a time: escaped, copied as
 * it is, or written as hex. Bytes from 0x80 up are first checked as UTF-8, and where no valid
 * sequence starts just one byte is consumed, so good text after a bad byte is still recognised.
 */
#include "platform/desktop/quoted_argument.h"

#include <cstdint>
#include <cstdio>

namespace velokin {

namespace {

// The length of the well-formed UTF-8 sequence of two or more bytes at
// the start of text, or 0. Overlong forms, surrogates and code points past
// U+10FFFF are no characters.
size_t Utf8SequenceLength(std::string_view text) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(0);
  size_t length = 0;
  uint32_t low = 0;
  uint32_t code = 0;
  // Lead bytes 0xC0 and 0xC1 could only start overlong forms, and those above 0xF4 only code
  // points past the limit.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, low = 0x80, code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, low = 0x800, code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, low = 0x10000, code = lead & 0x07u;
  } else {
    return 0;
  }
  if (text.size() < length) {
    return 0;
  }
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0u) != 0x80u) {
      return 0;
    }
    // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 0xE9.
    code = (code << 6) | (byte(i) & 0x3Fu);
  }
  const bool control = code >= 0x80 && code <= 0x9F;  // C1: ESC's eight-bit twins
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  // low is the smallest code that needs this length, so E0 80 80, which decodes to 0, is refused
  // as overlong.
  return code < low || code > 0x10FFFF || surrogate || control ? 0 : length;
}

std::string Escaped(uint8_t byte) {
  char text[5];
  std::snprintf(text, sizeof text, "\\x%02X", byte);
  return text;
}

}  // namespace

std::string QuotedArgument(std::string_view word) {
  std::string quoted = "'";
  // Counts characters of the word, not bytes written: an escape of four characters and a UTF-8
  // sequence of four bytes each count as one.
  size_t shown = 0;
  size_t at = 0;
  while (at < word.size() && shown < QuotedArgumentLength) {
    const auto byte = static_cast<uint8_t>(word[at]);
    size_t length = 1;
    if (byte == '\\' || byte == '\'') {
      quoted += '\\';
      quoted += static_cast<char>(byte);
    } else if (byte >= 0x20 && byte < 0x7F) {
      quoted += static_cast<char>(byte);
    } else if (byte >= 0x80 && (length = Utf8SequenceLength(word.substr(at))) > 0) {
      quoted.append(word.substr(at, length));
    } else {
      // The failed UTF-8 check left length at 0, which would keep the loop on the same byte.
      length = 1;
      quoted += Escaped(byte);
    }
    at += length;
    ++shown;
  }
  quoted += '\'';
  if (at < word.size()) {
    quoted += "...";
  }
  return quoted;
}

}  // namespace velokin
