#include "platform/desktop/console_charset.h"

#include <iconv.h>
#include <langinfo.h>

#include <clocale>
#include <optional>

#include "codec/cp437.h"
#include "codec/plain_letters.h"

namespace velokin {

namespace {

bool StaysControl(uint8_t code) { return code == '\r' || code == '\n' || code == 0x07 || code == 0x08; }

// The blocks drawn with the ASCII character that inks the same part of the
// cell: '#' fills it; '_', '"', '[' and ']' keep to the edge the half block
// fills, so the banner's letters and the bar under them keep their shape.
// The shades rise in ink from '.' to '%', below the solid '#'.
std::optional<char> AsciiDrawing(uint8_t code) {
  switch (code) {
    case 0xB0: return '.';  // light shade
    case 0xB1: return ':';  // medium shade
    case 0xB2: return '%';  // dark shade
    case 0xDB: return '#';  // full block
    case 0xDC: return '_';  // lower half block
    case 0xDD: return '[';  // left half block
    case 0xDE: return ']';  // right half block
    case 0xDF: return '"';  // upper half block
    default: return std::nullopt;
  }
}

// The code's ASCII drawing where the page keeps code page 437's block there
// (a greeting gives other codes to its letters, never the banner's blocks).
std::optional<char> BlockDrawing(uint8_t code, const CodePage& page) {
  const std::optional<char> drawing = AsciiDrawing(code);
  return drawing && page.texts[code] == std::u32string(1, Cp437ToUnicode(code)) ? drawing : std::nullopt;
}

// ASCII, which every locale's character set starts with: the block
// graphics drawn, the letters in their plain forms.
std::string Fallback(uint8_t code, const CodePage& page) {
  const std::u32string& text = page.texts[code];
  if (text.size() == 1 && text[0] < 0x7F) {
    return std::string(1, static_cast<char>(text[0]));
  }
  if (const std::optional<char> drawing = BlockDrawing(code, page)) {
    return std::string(1, *drawing);
  }
  const std::string plain = PlainLetters(text);
  return plain.empty() ? "?" : plain;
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

  // The characters in the codeset; none when the codeset lacks one or is
  // unknown here.
  std::optional<std::string> Encode(const std::u32string& text) {
    if (!Usable()) {
      return std::nullopt;
    }
    std::string in;
    for (const char32_t character : text) {
      const auto c = static_cast<uint32_t>(character);
      in += {static_cast<char>(c >> 24), static_cast<char>(c >> 16), static_cast<char>(c >> 8), static_cast<char>(c)};
    }
    std::string out(in.size() * 2 + 16, '\0');
    char* in_next = in.data();
    char* out_next = out.data();
    size_t in_left = in.size();
    size_t out_left = out.size();
    iconv(converter_, nullptr, nullptr, nullptr, nullptr);  // a fresh shift state for each character
    if (iconv(converter_, &in_next, &in_left, &out_next, &out_left) == static_cast<size_t>(-1) ||
        iconv(converter_, nullptr, nullptr, &out_next, &out_left) == static_cast<size_t>(-1)) {
      return std::nullopt;
    }
    out.resize(static_cast<size_t>(out_next - out.data()));
    return out;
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
  return Encoder(codeset).Encode(std::u32string(1, character)).has_value();
}

ConsoleGlyphs ConsoleGlyphsFor(const std::string& codeset, const CodePage& page) {
  Encoder encoder(codeset);
  ConsoleGlyphs glyphs;
  bool blocksWhole = true;  // every block graphic has its glyph here
  for (unsigned code = 0; code < glyphs.size(); ++code) {
    const auto byte = static_cast<uint8_t>(code);
    if (StaysControl(byte)) {
      glyphs[code] = std::string(1, static_cast<char>(byte));
      continue;
    }
    const std::optional<std::string> encoded = encoder.Encode(page.texts[code]);
    blocksWhole = blocksWhole && (encoded || !BlockDrawing(byte, page));
    glyphs[code] = encoded ? *encoded : Fallback(byte, page);
  }
  // A character set with some of the blocks only (Big5 has the full and
  // the lower half block, not the upper one) would draw the banner half in
  // blocks, half in ASCII: it is drawn in ASCII throughout.
  if (!blocksWhole) {
    for (unsigned code = 0; code < glyphs.size(); ++code) {
      if (const std::optional<char> drawing = BlockDrawing(static_cast<uint8_t>(code), page)) {
        glyphs[code] = std::string(1, *drawing);
      }
    }
  }
  return glyphs;
}

}  // namespace velokin
