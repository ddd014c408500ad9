// The intro's own bitmap font, 7 pixels wide and 10 rows high: the glyphs
// its scroll text is drawn with, found as it finds them.
#pragma once

#include <array>
#include <cstdint>

#include "glyphs/glyph_sheet.h"

namespace velokin {

struct FontGlyph {
  uint8_t code;    // the code page 437 character drawn
  GlyphRows rows;  // rows 0..9 top to bottom; bit k = column k from the left, bit 7 never drawn
};

constexpr int FontGlyphCount = 93;

extern const std::array<FontGlyph, FontGlyphCount> FontTable;

// The first entry of FontTable for the character, or nullptr: the space and
// a few others have no glyph.
const FontGlyph* FindGlyph(uint8_t code);

}  // namespace velokin
