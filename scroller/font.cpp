// The scroller's row operations over the glyphs.
#include "scroller/font.h"

namespace velokin {

void DrawTextRow(Screen& screen, int16_t x, int16_t y, uint8_t row, uint8_t colour, std::string_view text,
                 const CodePage& page) {
  for (const char c : text) {
    // The cast keeps codes above 127 from becoming negative indexes where char is signed.
    if (const GlyphRows* glyph = page.glyphs[static_cast<uint8_t>(c)]) {
      const uint8_t bits = (*glyph)[row];
      for (int16_t k = 0; k < FontGlyphWidthPx; ++k) {
        // Bit 0 is the glyph's leftmost column, so k serves as both bit number and x offset.
        if (bits & (1u << k)) {
          PutPixel(screen, static_cast<int16_t>(x + k), y, colour);
        }
      }
    }
    x = static_cast<int16_t>(x + FontCellWidthPx);
  }
}

void RestoreRow(Screen& screen, const Background& background, uint8_t y) {
  for (int16_t x = 0; x < ScreenWidth; ++x) {
    // One offset addresses both screen and picture, so they cannot drift apart.
    const uint16_t offset = PixelOffset(x, y);
    screen[offset] = BackgroundAt(background, offset);
  }
}

}  // namespace velokin
