/*
 * Builds, on first use, one shared table giving the Unicode text and the intro font's rows for
 * each of the 256 codes.
 */
#include "glyphs/code_page.h"

#include "codec/cp437.h"
#include "glyphs/intro_font.h"

namespace velokin {

namespace {

CodePage BuildIntroCodePage() {
  CodePage page;
  for (unsigned code = 0; code < 256; ++code) {
    const auto byte = static_cast<uint8_t>(code);
    page.texts[code] = std::u32string(1, Cp437ToUnicode(byte));
    const FontGlyph* glyph = FindGlyph(byte);
    // The page points into the static FontTable and copies no rows.
    page.glyphs[code] = glyph != nullptr ? &glyph->rows : nullptr;
  }
  return page;
}

}  // namespace

const CodePage& IntroCodePage() {
  static const CodePage page = BuildIntroCodePage();
  return page;
}

}  // namespace velokin
