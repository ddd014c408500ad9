// The scroller's bitmap font, 7 pixels wide and 10 rows high, and the two row
// operations the scroller draws and erases with.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "screen/screen.h"

namespace velokin {

struct FontGlyph {
  uint8_t code;                  // the code page 437 character drawn
  std::array<uint8_t, 10> rows;  // rows 0..9 top to bottom; bit k = column k from the left, bit 7 never drawn
};

constexpr int FontGlyphCount = 93;
constexpr int16_t FontGlyphWidthPx = 7;
constexpr int16_t FontCellWidthPx = 9;  // the glyph and two empty columns

extern const std::array<FontGlyph, FontGlyphCount> FontTable;

// Letters of code page 437 beyond FontTable's, for a greeting's own words:
// accented small letters, the capitals code page 437 has, and the Spanish
// marks. The built-in text uses none of them.
constexpr int AddedLetterCount = 33;
extern const std::array<FontGlyph, AddedLetterCount> AddedLetters;

// The first entry of FontTable for the character, or nullptr: the space and
// a few others have no glyph.
const FontGlyph* FindGlyph(uint8_t code);

// The glyph a character is drawn with: FontTable's first entry, else the
// added letter; nullptr for a character the font cannot draw.
const FontGlyph* GlyphFor(uint8_t code);

// Draws glyph row `row` (0..9) of every character, cells 9 pixels apart from
// x on, setting only the pixels of the strokes. A character without a glyph
// (GlyphFor) still takes its cell. Nothing is clipped: x past the right edge
// lands in the next screen row.
void DrawTextRow(Screen& screen, int16_t x, int16_t y, uint8_t row, uint8_t colour, std::string_view text);

// Puts all 320 pixels of screen row y back from the picture.
void RestoreRow(Screen& screen, const Background& background, uint8_t y);

}  // namespace velokin
