// The scroller's bitmap font, drawn in the source as it looks, and the row
// operations over it.
#include "scroller/font.h"

#include <string_view>

namespace velokin {

namespace {

constexpr int FontRows = 10;
constexpr int GlyphsPerBand = 8;
constexpr int FontBands = (FontGlyphCount + GlyphsPerBand - 1) / GlyphsPerBand;
constexpr size_t BandFieldChars = 8;  // seven columns and a separating space
constexpr int LowLineEntry = 77;      // counted from 0

using FontBand = std::array<std::string_view, FontRows>;

// The glyphs in table order, eight to a band: 'X' is a pixel, '.' none.
// Capitals, digits and tall small letters stand in rows 1-7, the other small
// letters in rows 3-7, descenders reach rows 8 and 9. Row 0 is never shown,
// so only the dots of the capital umlauts and the tops of # $ / use it.
constexpr std::array<FontBand, FontBands> FontSheet = {{
    // A       B       C       D       E       F       G       H
    {{
        "....... ....... ....... ....... ....... ....... ....... .......",
        "XXXXX.. XXXXXX. ..XXXX. XXXXX.. XXXXXXX XXXXXXX ..XXXX. XXX.XXX",
        "..XXX.. .XX..XX .XX..XX .XX.XX. .XX...X .XX...X .XX..XX .XX.XX.",
        ".XX.XX. .XX..XX XX..... .XX..XX .XX.X.. .XX.X.. XX..... .XX.XX.",
        ".XX.XX. .XXXXX. XX..... .XX..XX .XXXX.. .XXXX.. XX..... .XXXXX.",
        ".XXXXX. .XX..XX XX..... .XX..XX .XX.X.. .XX.X.. XX..XXX .XX.XX.",
        ".XX.XX. .XX..XX .XX..XX .XX.XX. .XX...X .XX.... .XX..XX .XX.XX.",
        "XXX.XXX XXXXXX. ..XXXX. XXXXX.. XXXXXXX XXXX... ..XXX.X XXX.XXX",
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... ....... .......",
    }},
    // I       J       K       L       M       N       O       P
    {{
        "....... ....... ....... ....... ....... ....... ....... .......",
        ".XXXX.. ...XXXX XXX..XX XXXX... XX...XX XX...XX .XXXX.. XXXXXX.",
        "..XX... ....XX. .XX.XX. .XX.... XXX.XXX XXX..XX XX..XX. .XX..XX",
        "..XX... ....XX. .XXXX.. .XX.... XXXXXXX XXXX.XX XX..XX. .XX..XX",
        "..XX... ....XX. .XXX... .XX.... XX.X.XX XX.XXXX XX..XX. .XXXXX.",
        "..XX... XX..XX. .XXXX.. .XX...X XX...XX XX..XXX XX..XX. .XX....",
        "..XX... XX..XX. .XX.XX. .XX..XX XX...XX XX...XX XX..XX. .XX....",
        ".XXXX.. .XXXX.. XXX..XX XXXXXXX XX...XX XX...XX .XXXX.. XXXX...",
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... ....... .......",
    }},
    // Q       R       S       T       U       V       W       X
    {{
        "....... ....... ....... ....... ....... ....... ....... .......",
        ".XXXX.. XXXXXX. .XXXX.. XXXXXX. XX..XX. XX...XX XX...XX XX..XX.",
        "XX..XX. .XX..XX XX..XX. X.XX.X. XX..XX. XX...XX XX...XX XX..XX.",
        "XX..XX. .XX..XX XX..... ..XX... XX..XX. .XX.XX. XX...XX .XXXX..",
        "XX..XX. .XXXXX. .XXXX.. ..XX... XX..XX. .XX.XX. XX.X.XX ..XX...",
        "XX..XX. .XX.XX. ....XX. ..XX... XX..XX. ..XXX.. XXXXXXX .XXXX..",
        "XX.XXX. .XX..XX XX..XX. ..XX... XX..XX. ..XXX.. XXX.XXX XX..XX.",
        ".XXXX.. XXX..XX .XXXX.. .XXXX.. .XXXX.. ...X... XX...XX XX..XX.",
        "...XXX. ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... ....... .......",
    }},
    // Y       Z       Ö       Ä       a       b       c       d
    {{
        "....... ....... .X..X.. .X..X.. ....... ....... ....... .......",
        "XX..XX. XXXXXX. .XXXX.. XXXXX.. ....... XXX.... ....... ...XXX.",
        "XX..XX. XX..XX. XX..XX. ..XXX.. ....... .XX.... ....... ....XX.",
        "XX..XX. ...XX.. XX..XX. .XX.XX. .XXXX.. .XXXXX. .XXXX.. .XXXXX.",
        ".XXXX.. ..XX... XX..XX. .XX.XX. ....XX. .XX..XX XX..XX. XX..XX.",
        "..XX... .XX.... XX..XX. .XXXXX. .XXXXX. .XX..XX XX..... XX..XX.",
        "..XX... XX..XX. XX..XX. .XX.XX. XX..XX. .XX..XX XX..XX. XX..XX.",
        ".XXXX.. XXXXXX. .XXXX.. XXX.XXX .XXXXXX XX.XXX. .XXXX.. .XXXXXX",
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... ....... .......",
    }},
    // e       f       g       h       i       j       k       l
    {{
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ..XXX.. ....... XXX.... ..XX... ....XX. XXX.... .XXX...",
        "....... .XX.XX. ....... .XX.... ....... ....... .XX.... ..XX...",
        ".XXXX.. .XX.... .XXXXXX .XX.XX. .XXX... ...XXX. .XX..XX ..XX...",
        "XX..XX. XXXX... XX..XX. .XXX.XX ..XX... ....XX. .XX.XX. ..XX...",
        "XXXXXX. .XX.... XX..XX. .XX..XX ..XX... ....XX. .XXXX.. ..XX...",
        "XX..... .XX.... XX..XX. .XX..XX ..XX... ....XX. .XX.XX. ..XX...",
        ".XXXX.. XXXX... .XXXXX. XXX..XX .XXXX.. ....XX. XXX..XX .XXXX..",
        "....... ....... ....XX. ....... ....... XX..XX. ....... .......",
        "....... ....... .XXXX.. ....... ....... .XXXX.. ....... .......",
    }},
    // m       n       o       p       q       r       s       t
    {{
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... ....... ..X....",
        "....... ....... ....... ....... ....... ....... ....... .XX....",
        "XXX.XX. XX.XXX. .XXXX.. XX.XXX. .XXX.XX XX.XXX. .XXXXX. XXXXX..",
        "XXXXXXX .XXX.XX XX..XX. .XX..XX XX..XX. .XXX.XX XX..... .XX....",
        "XX.X.XX .XX..XX XX..XX. .XX..XX XX..XX. .XX.... .XXXX.. .XX....",
        "XX.X.XX .XX..XX XX..XX. .XX..XX XX..XX. .XX.... ....XX. .XX.XX.",
        "XX...XX .XX..XX .XXXX.. .XXXXX. .XXXXX. XXXX... XXXXX.. ..XXX..",
        "....... ....... ....... .XX.... ....XX. ....... ....... .......",
        "....... ....... ....... XXXX... ...XXXX ....... ....... .......",
    }},
    // u       v       w       x       y       z       ö       ä
    {{
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... .X..X.. .X..X..",
        "....... ....... ....... ....... ....... ....... ....... .......",
        "XX..XX. XX..XX. XX...XX XX...XX XX..XX. XXXXXX. .XXXX.. .XXXX..",
        "XX..XX. XX..XX. XX.X.XX .XX.XX. XX..XX. X..XX.. XX..XX. ....XX.",
        "XX..XX. XX..XX. XX.X.XX ..XXX.. XX..XX. ..XX... XX..XX. .XXXXX.",
        "XX..XX. .XXXX.. XXXXXXX .XX.XX. XX..XX. .XX..X. XX..XX. XX..XX.",
        ".XXX.XX ..XX... .XX.XX. XX...XX .XXXXX. XXXXXX. .XXXX.. .XXXXXX",
        "....... ....... ....... ....... ....XX. ....... ....... .......",
        "....... ....... ....... ....... .XXXX.. ....... ....... .......",
    }},
    // 1       2       3       4       5       6       7       8
    {{
        "....... ....... ....... ....... ....... ....... ....... .......",
        "..XX... .XXXX.. .XXXX.. ...XXX. XXXXXX. ..XXX.. XXXXXX. .XXXX..",
        ".XXX... XX..XX. XX..XX. ..XXXX. XX..... .XX.... XX..XX. XX..XX.",
        "XXXX... ....XX. ....XX. .XX.XX. XXXXX.. XX..... ....XX. XX..XX.",
        "..XX... ..XXX.. ..XXX.. XX..XX. ....XX. XXXXX.. ...XX.. .XXXX..",
        "..XX... .XX.... ....XX. XXXXXXX ....XX. XX..XX. ..XX... XX..XX.",
        "..XX... XX..XX. XX..XX. ....XX. XX..XX. XX..XX. ..XX... XX..XX.",
        "XXXXXX. XXXXXX. .XXXX.. ...XXXX .XXXX.. .XXXX.. ..XX... .XXXX..",
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... ....... .......",
    }},
    // 9       0       +       -       (       )       <       >
    {{
        "....... ....... ....... ....... ....... ....... ....... .......",
        ".XXXX.. .XXXX.. ....... ....... ...XX.. .XX.... ....XX. .XX....",
        "XX..XX. XX..XX. ..XX... ....... ..XX... ..XX... ...XX.. ..XX...",
        "XX..XX. XX.XXX. ..XX... ....... .XX.... ...XX.. ..XX... ...XX..",
        ".XXXXX. XXXXXX. XXXXXX. XXXXXX. .XX.... ...XX.. .XX.... ....XX.",
        "....XX. XXX.XX. ..XX... ....... .XX.... ...XX.. ..XX... ...XX..",
        "...XX.. XX..XX. ..XX... ....... ..XX... ..XX... ...XX.. ..XX...",
        ".XXX... .XXXX.. ....... ....... ...XX.. .XX.... ....XX. .XX....",
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... ....... .......",
    }},
    // [       ]       ,       .       -       _       '       *
    {{
        "....... ....... ....... ....... ....... ....... ....... .......",
        ".XXXX.. .XXXX.. ....... ....... ....... ....... ..XX... .......",
        ".XX.... ...XX.. ....... ....... ....... ....... ..XX... .X.X.X.",
        ".XX.... ...XX.. ....... ....... ....... ....... .XX.... ..XXX..",
        ".XX.... ...XX.. ....... ....... XXXXXX. ....... ....... XXXXXXX",
        ".XX.... ...XX.. ....... ....... ....... ....... ....... ..XXX..",
        ".XX.... ...XX.. ..XX... ..XX... ....... ....... ....... .X.X.X.",
        ".XXXX.. .XXXX.. ..XX... ..XX... ....... ....... ....... .......",
        "....... ....... .XX.... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... XXXXXXX ....... .......",
    }},
    // ~       !       "       @       #       $       %       &
    {{
        "....... ....... ....... ....... .XX.XX. ..XX... ....... .......",
        "....... ..XX... .XX.XX. .XXXXX. .XX.XX. .XXXXX. XX...X. ..XXX..",
        "....... .XXXX.. .XX.XX. XX...XX XXXXXXX XX..... XX..XX. .XX.XX.",
        ".XXX.XX .XXXX.. XX.XX.. XX.XXXX .XX.XX. .XXXX.. ...XX.. ..XXX..",
        "XX.XXX. ..XX... ....... XX.XXXX .XX.XX. ....XX. ..XX... .XXX.XX",
        "....... ..XX... ....... XX.XXX. XXXXXXX ....XX. .XX.... XX.XXX.",
        "....... ....... ....... XX..... .XX.XX. XXXXX.. XX..XX. XX..XX.",
        "....... ..XX... ....... .XXXXX. .XX.XX. ..XX... X...XX. .XXX.XX",
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... ....... .......",
    }},
    // /       ?       ^       ½       :
    {{
        ".....XX ....... ....... ....... .......",
        "....XX. .XXXX.. ..XX... XX..... .......",
        "....XX. XX..XX. .XXXX.. .X...X. .......",
        "...XX.. ....XX. XX..XX. .X..X.. ..XX...",
        "..XX... ...XX.. ....... XXXXXXX ..XX...",
        ".XX.... ..XX... ....... ..X...X .......",
        ".XX.... ....... ....... .X...X. ..XX...",
        "XX..... ..XX... ....... ....XXX ..XX...",
        "....... ....... ....... ....... .......",
        "....... ....... ....... ....... .......",
    }},
}};

constexpr std::array<uint8_t, FontGlyphCount> GlyphCodes = {
    'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P',
    'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', 0x99, 0x8E,
    'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p',
    'q', 'r', 's', 't', 'u', 'v', 'w', 'x', 'y', 'z', 0x94, 0x84,
    '1', '2', '3', '4', '5', '6', '7', '8', '9', '0',
    '+', '-', '(', ')', '<', '>', '[', ']', ',', '.', '-', '_', '\'', '*', '~', '!',
    '"', '@', '#', '$', '%', '&', '/', '?', '^', 0xAB, ':',
};

constexpr bool SheetIsWellFormed() {
  for (int band = 0; band < FontBands; ++band) {
    const int glyphs = band + 1 < FontBands ? GlyphsPerBand : FontGlyphCount - band * GlyphsPerBand;
    for (const std::string_view line : FontSheet[band]) {
      if (line.size() != glyphs * BandFieldChars - 1) {
        return false;
      }
      for (size_t i = 0; i < line.size(); ++i) {
        const bool separator = i % BandFieldChars == BandFieldChars - 1;
        if (separator ? line[i] != ' ' : line[i] != 'X' && line[i] != '.') {
          return false;
        }
      }
    }
  }
  return true;
}
static_assert(SheetIsWellFormed(), "a font band has a row of the wrong length or a stray character");

constexpr uint8_t RowBits(std::string_view pattern) {
  uint8_t bits = 0;
  for (int k = 0; k < FontGlyphWidthPx; ++k) {
    if (pattern[k] == 'X') {
      bits |= static_cast<uint8_t>(1u << k);
    }
  }
  return bits;
}

constexpr std::array<FontGlyph, FontGlyphCount> BuildFontTable() {
  std::array<FontGlyph, FontGlyphCount> table{};
  for (int entry = 0; entry < FontGlyphCount; ++entry) {
    const FontBand& band = FontSheet[entry / GlyphsPerBand];
    const size_t column = (entry % GlyphsPerBand) * BandFieldChars;
    table[entry].code = GlyphCodes[entry];
    for (int row = 0; row < FontRows; ++row) {
      table[entry].rows[row] = RowBits(band[row].substr(column, FontGlyphWidthPx));
    }
  }
  // The low line is stored with bit 7 set as well; that column is never drawn.
  table[LowLineEntry].rows[FontRows - 1] = 0xFF;
  return table;
}

// Entry number + 1 for each character, 0 for none. Filled from the last entry
// back, so where a character appears twice (the hyphen) the first one wins.
constexpr std::array<uint8_t, 256> BuildGlyphIndex(const std::array<FontGlyph, FontGlyphCount>& table) {
  std::array<uint8_t, 256> index{};
  for (int entry = FontGlyphCount - 1; entry >= 0; --entry) {
    index[table[entry].code] = static_cast<uint8_t>(entry + 1);
  }
  return index;
}

}  // namespace

constexpr std::array<FontGlyph, FontGlyphCount> FontTable = BuildFontTable();

const FontGlyph* FindGlyph(uint8_t code) {
  static constexpr std::array<uint8_t, 256> GlyphIndex = BuildGlyphIndex(FontTable);
  const uint8_t entry = GlyphIndex[code];
  return entry == 0 ? nullptr : &FontTable[entry - 1];
}

void DrawTextRow(Screen& screen, int16_t x, int16_t y, uint8_t row, uint8_t colour, std::string_view text) {
  for (const char c : text) {
    if (const FontGlyph* glyph = FindGlyph(static_cast<uint8_t>(c))) {
      const uint8_t bits = glyph->rows[row];
      for (int16_t k = 0; k < FontGlyphWidthPx; ++k) {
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
    const uint16_t offset = PixelOffset(x, y);
    screen[offset] = BackgroundAt(background, offset);
  }
}

}  // namespace velokin
