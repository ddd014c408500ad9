// What the 8-bit codes of a text stand for: the characters a terminal is to
// write for each, and the glyph the scroller and the window draw it with.
// The intro's own texts use code page 437 and its font; a greeting gives the
// characters it uses codes of their own (see greeting/greeting_codes.h).
#pragma once

#include <array>
#include <string>

#include "glyphs/glyph_sheet.h"

namespace velokin {

struct CodePage {
  std::array<std::u32string, 256> texts;     // a character, or an emoji's whole sequence
  std::array<const GlyphRows*, 256> glyphs;  // nullptr: the cell stays blank
};

// Code page 437 drawn with the intro's font.
const CodePage& IntroCodePage();

}  // namespace velokin
