#include "platform/desktop/console_charset.h"

#include <iconv.h>
#include <langinfo.h>

#include <clocale>
#include <optional>

#include "codec/cp437.h"

namespace velokin {

namespace {

bool StaysControl(uint8_t code) { return code == '\r' || code == '\n' || code == 0x07 || code == 0x08; }

// The blocks drawn with the ASCII character that inks the same part of the
// cell: '#' fills it; '_', '"', '[' and ']' keep to the edge the half block
// fills, so the banner's letters and the bar under them keep their shape.
// The shades rise in ink from '.' to '%', below the solid '#'.
std::optional<char> AsciiDrawing(uint8_t code) {
  switch (code) {
    case 0xB0: return '.';   // light shade
    case 0xB1: return ':';   // medium shade
    case 0xB2: return '%';   // dark shade
    case 0xDB: return '#';   // full block
    case 0xDC: return '_';   // lower half block
    case 0xDD: return '[';   // left half block
    case 0xDE: return ']';   // right half block
    case 0xDF: return '"';   // upper half block
    default: return std::nullopt;
  }
}

// ASCII, which every locale's character set starts with.
char Fallback(uint8_t code, char32_t glyph) {
  if (glyph < 0x7F) {
    return static_cast<char>(glyph);
  }
  return AsciiDrawing(code).value_or('?');
}

class Encoder {
 public:
  explicit Encoder(const std::string& codeset) : converter_(iconv_open(codeset.c_str(), "UTF-32BE")) {}
  ~Encoder() {
    if (Usable()) {
      iconv_close(converter_);
    }
  }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  // The character in the codeset; none when the codeset lacks it or is
  // unknown here.
  std::optional<std::string> Encode(char32_t character) {
    if (!Usable()) {
      return std::nullopt;
    }
    const auto c = static_cast<uint32_t>(character);
    char in[4] = {static_cast<char>(c >> 24), static_cast<char>(c >> 16), static_cast<char>(c >> 8),
                  static_cast<char>(c)};
    char out[16];
    char* in_next = in;
    char* out_next = out;
    size_t in_left = sizeof in;
    size_t out_left = sizeof out;
    iconv(converter_, nullptr, nullptr, nullptr, nullptr);  // a fresh shift state for each character
    if (iconv(converter_, &in_next, &in_left, &out_next, &out_left) == static_cast<size_t>(-1) ||
        iconv(converter_, nullptr, nullptr, &out_next, &out_left) == static_cast<size_t>(-1)) {
      return std::nullopt;
    }
    return std::string(out, static_cast<size_t>(out_next - out));
  }

 private:
  bool Usable() const { return converter_ != reinterpret_cast<iconv_t>(-1); }

  iconv_t converter_;
};

}  // namespace

std::string LocaleCodeset() {
  const char* previous = std::setlocale(LC_CTYPE, nullptr);
  const std::string saved = previous != nullptr ? previous : "C";
  if (std::setlocale(LC_CTYPE, "") == nullptr) {
    std::setlocale(LC_CTYPE, "C");
  }
  const char* codeset = nl_langinfo(CODESET);
  std::string name = codeset != nullptr ? codeset : "";
  std::setlocale(LC_CTYPE, saved.c_str());
  return name;
}

bool CodesetHas(const std::string& codeset, char32_t character) {
  return Encoder(codeset).Encode(character).has_value();
}

ConsoleGlyphs ConsoleGlyphsFor(const std::string& codeset) {
  Encoder encoder(codeset);
  ConsoleGlyphs glyphs;
  bool blocksWhole = true;  // every block graphic has its glyph here
  for (unsigned code = 0; code < glyphs.size(); ++code) {
    const auto byte = static_cast<uint8_t>(code);
    if (StaysControl(byte)) {
      glyphs[code] = std::string(1, static_cast<char>(byte));
      continue;
    }
    const char32_t glyph = Cp437ToUnicode(byte);
    const std::optional<std::string> encoded = encoder.Encode(glyph);
    blocksWhole = blocksWhole && (encoded || !AsciiDrawing(byte));
    glyphs[code] = encoded.value_or(std::string(1, Fallback(byte, glyph)));
  }
  // A character set with some of the blocks only (Big5 has the full and
  // the lower half block, not the upper one) would draw the banner half in
  // blocks, half in ASCII: it is drawn in ASCII throughout.
  if (!blocksWhole) {
    for (unsigned code = 0; code < glyphs.size(); ++code) {
      if (const std::optional<char> drawing = AsciiDrawing(static_cast<uint8_t>(code))) {
        glyphs[code] = std::string(1, *drawing);
      }
    }
  }
  return glyphs;
}

}  // namespace velokin
