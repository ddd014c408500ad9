// The two row operations the scroller draws and erases with, over the 7x10
// glyphs of a code page.
#pragma once

#include <cstdint>
#include <string_view>

#include "glyphs/code_page.h"
#include "screen/screen.h"

namespace velokin {

constexpr int16_t FontCellWidthPx = 9;  // the glyph and two empty columns

// Draws glyph row `row` (0..9) of every character, cells 9 pixels apart from
// x on, setting only the pixels of the strokes. A character without a glyph
// in the page still takes its cell. Nothing is clipped: x past the right
// edge lands in the next screen row.
void DrawTextRow(Screen& screen, int16_t x, int16_t y, uint8_t row, uint8_t colour, std::string_view text,
                 const CodePage& page = IntroCodePage());

// Puts all 320 pixels of screen row y back from the picture.
void RestoreRow(Screen& screen, const Background& background, uint8_t y);

}  // namespace velokin
