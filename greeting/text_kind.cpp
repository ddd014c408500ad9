#include "greeting/text_kind.h"

namespace velokin {

namespace {

bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// UTF-16 puts a NUL beside every ASCII character: a file whose first
// character is one, either way round, is UTF-16 with or without its mark.
bool Utf16(std::string_view text) {
  if (StartsWith(text, "\xFF\xFE") || StartsWith(text, "\xFE\xFF")) {
    return true;
  }
  const auto ascii = [](char c) { return c > 0 && static_cast<unsigned char>(c) < 0x80; };
  return text.size() >= 2 && ((text[0] == '\0' && ascii(text[1])) || (ascii(text[0]) && text[1] == '\0'));
}

}  // namespace

std::optional<std::string> WrongKindOfText(std::string_view text) {
  if (text.empty() || text == Utf8Bom) {
    return "the file is empty; a greeting begins with [scroll] or [farewell]";
  }
  if (Utf16(text)) {
    return "the file is UTF-16 text; a greeting is UTF-8 (save it again as UTF-8)";
  }
  if (StartsWith(text, std::string(Utf8Bom) + std::string(Utf8Bom))) {
    return "the file begins with two byte order marks (U+FEFF); a greeting has one at most";
  }
  const size_t cr = text.find('\r');
  if (text.find('\n') == std::string_view::npos && cr != std::string_view::npos && cr + 1 < text.size()) {
    return "the lines end in CR alone, as an old Mac's did; a greeting's lines end in LF or CR LF";
  }
  return std::nullopt;
}

}  // namespace velokin
