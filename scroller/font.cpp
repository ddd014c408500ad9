// The scroller's bitmap font, drawn in the source as it looks, and the row
// operations over it.
#include "scroller/font.h"

#include <string_view>

namespace velokin {

namespace {

constexpr int FontRows = 10;
constexpr int GlyphsPerBand = 8;
// Rounded up, so a last band that is only partly filled still counts: 93 glyphs give (93 + 7) / 8
// = 12 bands, the twelfth holding five.
constexpr int FontBands = (FontGlyphCount + GlyphsPerBand - 1) / GlyphsPerBand;
// Glyph n of a band starts at character n * 8 of each line. The last glyph has no space after it,
// so a full line is 8 * 8 - 1 = 63 characters long.
constexpr size_t BandFieldChars = 8;  // seven columns and a separating space
// The place of '_' in GlyphCodes: 77 / 8 = 9 and 77 % 8 = 5, the sixth glyph of band 9 counted
// from 0. A glyph put in before it moves it, and this number must then move too, or BuildFontTable
// changes the bottom row of another character.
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

// The letters of code page 437 that Western European greetings need, drawn
// by the same rules: accents of small letters in rows 1 and 2, those of the
// capitals in row 0, so a capital shows without its accent as the capital
// umlauts do.
constexpr int AddedBands = (AddedLetterCount + GlyphsPerBand - 1) / GlyphsPerBand;
// The 33 letters fill four bands and leave one for a fifth, whose lines are therefore a single
// field of seven characters without a space. A letter added at the end widens that band, and
// AddedCodes and AddedLetterCount must grow with it.
constexpr std::array<FontBand, AddedBands> AddedSheet = {{
    // Ç       ü       é       â       à       å       ç       ê
    {{
        "....... ....... ....... ....... ....... ....... ....... .......",
        "..XXXX. .X..X.. ...XX.. ..XX... .XX.... ..XX... ....... ..XX...",
        ".XX..XX ....... ..XX... .X..X.. ..XX... ..XX... ....... .X..X..",
        "XX..... XX..XX. .XXXX.. .XXXX.. .XXXX.. .XXXX.. .XXXX.. .XXXX..",
        "XX..... XX..XX. XX..XX. ....XX. ....XX. ....XX. XX..XX. XX..XX.",
        "XX..... XX..XX. XXXXXX. .XXXXX. .XXXXX. .XXXXX. XX..... XXXXXX.",
        ".XX..XX XX..XX. XX..... XX..XX. XX..XX. XX..XX. XX..XX. XX.....",
        "..XXXX. .XXX.XX .XXXX.. .XXXXXX .XXXXXX .XXXXXX .XXXX.. .XXXX..",
        "...XX.. ....... ....... ....... ....... ....... ..XX... .......",
        "..XX... ....... ....... ....... ....... ....... .XX.... .......",
    }},
    // ë       è       ï       î       ì       Å       É       æ
    {{
        "....... ....... ....... ....... ....... ..XX... ...XX.. .......",
        ".X..X.. .XX.... .X..X.. ..XX... .XX.... XXXXX.. XXXXXXX .......",
        "....... ..XX... ....... .X..X.. ..XX... ..XXX.. .XX...X .......",
        ".XXXX.. .XXXX.. .XXX... .XXX... .XXX... .XX.XX. .XX.X.. .XX.XX.",
        "XX..XX. XX..XX. ..XX... ..XX... ..XX... .XX.XX. .XXXX.. ...XX.X",
        "XXXXXX. XXXXXX. ..XX... ..XX... ..XX... .XXXXX. .XX.X.. .XXXXXX",
        "XX..... XX..... ..XX... ..XX... ..XX... .XX.XX. .XX...X X..X...",
        ".XXXX.. .XXXX.. .XXXX.. .XXXX.. .XXXX.. XXX.XXX XXXXXXX .XX.XXX",
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... ....... .......",
    }},
    // Æ       ô       ò       û       ù       ÿ       Ü       £
    {{
        "....... ....... ....... ....... ....... ....... .X..X.. .......",
        "..XXXXX ..XX... .XX.... ..XX... .XX.... .X..X.. XX..XX. ..XXX..",
        ".XXX... .X..X.. ..XX... .X..X.. ..XX... ....... XX..XX. .XX.XX.",
        "XX.X... .XXXX.. .XXXX.. XX..XX. XX..XX. XX..XX. XX..XX. .XX....",
        "XXXXXX. XX..XX. XX..XX. XX..XX. XX..XX. XX..XX. XX..XX. XXXX...",
        "XX.X... XX..XX. XX..XX. XX..XX. XX..XX. XX..XX. XX..XX. .XX....",
        "XX.X... XX..XX. XX..XX. XX..XX. XX..XX. XX..XX. XX..XX. .XX..X.",
        "XX.XXXX .XXXX.. .XXXX.. .XXX.XX .XXX.XX .XXXXX. .XXXX.. XXXXXX.",
        "....... ....... ....... ....... ....... ....XX. ....... .......",
        "....... ....... ....... ....... ....... .XXXX.. ....... .......",
    }},
    // á       í       ó       ú       ñ       Ñ       ¿       ¡
    {{
        "....... ....... ....... ....... ....... .XXX.XX ....... .......",
        "...XX.. ...XX.. ...XX.. ...XX.. .XX..X. XX...XX ..XX... ..XX...",
        "..XX... ..XX... ..XX... ..XX... X..XX.. XXX..XX ....... .......",
        ".XXXX.. .XXX... .XXXX.. XX..XX. XX.XXX. XXXX.XX ..XX... ..XX...",
        "....XX. ..XX... XX..XX. XX..XX. .XXX.XX XX.XXXX .XX.... ..XX...",
        ".XXXXX. ..XX... XX..XX. XX..XX. .XX..XX XX..XXX XX..... .XXXX..",
        "XX..XX. ..XX... XX..XX. XX..XX. .XX..XX XX...XX XX..XX. .XXXX..",
        ".XXXXXX .XXXX.. .XXXX.. .XXX.XX .XX..XX XX...XX .XXXX.. ..XX...",
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... ....... .......",
    }},
    // ß
    {{
        ".......",
        ".XXXX..",
        "XX..XX.",
        "XX.XX..",
        "XX..XX.",
        "XX...XX",
        "XX..XX.",
        "XX.XX..",
        ".......",
        ".......",
    }},
}};

// The code at each place belongs to the drawing at the same place in AddedSheet, so the two lists
// must be changed together. The last code, at entry 32, goes with the lone glyph of the fifth
// band. No code here is also in GlyphCodes; if one were, GlyphFor would find the main font's glyph
// first and the drawing here would not show.
constexpr std::array<uint8_t, AddedLetterCount> AddedCodes = {
    0x80, 0x81, 0x82, 0x83, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x8B, 0x8C, 0x8D, 0x8F, 0x90, 0x91,
    0x92, 0x93, 0x95, 0x96, 0x97, 0x98, 0x9A, 0x9C, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA8, 0xAD,
    0xE1,
};

// Pairs with FontSheet by position alone: entry 26, the code 0x99, is the third glyph of the
// fourth band, since 26 / 8 = 3 and 26 % 8 = 2. Swapping two codes without their drawings still
// compiles and shows the wrong letters. The hyphen stands here twice, at entries 67 and 76, with
// the same drawing both times.
constexpr std::array<uint8_t, FontGlyphCount> GlyphCodes = {
    'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P',
    'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', 0x99, 0x8E,
    'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p',
    'q', 'r', 's', 't', 'u', 'v', 'w', 'x', 'y', 'z', 0x94, 0x84,
    '1', '2', '3', '4', '5', '6', '7', '8', '9', '0',
    '+', '-', '(', ')', '<', '>', '[', ']', ',', '.', '-', '_', '\'', '*', '~', '!',
    '"', '@', '#', '$', '%', '&', '/', '?', '^', 0xAB, ':',
};

// Checks the shape of a sheet while compiling: the length of each line, the spaces between the
// fields and the two permitted pixel characters. It cannot tell whether a drawing matches its
// code. Without the check, one missing column would shift the later glyphs in that row to the
// left, and a mistyped pixel would simply read as empty.
template <size_t Bands>
constexpr bool SheetIsWellFormed(const std::array<FontBand, Bands>& sheet, int glyphCount) {
  for (size_t band = 0; band < Bands; ++band) {
    // Each band but the last must be full; the last holds what is left over. For the main font
    // that is 93 - 11 * 8 = 5 glyphs, for the added letters 33 - 4 * 8 = 1.
    const size_t glyphs = band + 1 < Bands ? GlyphsPerBand : glyphCount - band * GlyphsPerBand;
    // A band written with fewer than ten lines is caught too: the lines left out are empty views,
    // whose size 0 fails the length test.
    for (const std::string_view line : sheet[band]) {
      // Five glyphs need 5 * 8 - 1 = 39 characters and one glyph needs 7, as the last field has no
      // separator.
      if (line.size() != glyphs * BandFieldChars - 1) {
        return false;
      }
      for (size_t i = 0; i < line.size(); ++i) {
        // Characters 7, 15, 23 and so on, the eighth of each field, must be spaces.
        const bool separator = i % BandFieldChars == BandFieldChars - 1;
        // The && binds tighter than the conditional: a separator is wrong when it is not a space,
        // any other character when it is neither 'X' nor '.'.
        if (separator ? line[i] != ' ' : line[i] != 'X' && line[i] != '.') {
          return false;
        }
      }
    }
  }
  return true;
}
// Both sheets are checked before a table is built from them, so a slip in a drawing stops the
// build with a message that names the sheet.
static_assert(SheetIsWellFormed(FontSheet, FontGlyphCount), "a font band has a row of the wrong length or a stray character");
static_assert(SheetIsWellFormed(AddedSheet, AddedLetterCount), "a band of added letters has a row of the wrong length or a stray character");

// Packs one row of a glyph into a byte with the leftmost column in bit 0, the reverse of how a
// binary number is written. "XXXXX.." becomes 0x1F and "..XXX.." becomes 0x1C. DrawTextRow relies
// on this order when it adds the bit number to x; turning it round in one place only would mirror
// the letters.
constexpr uint8_t RowBits(std::string_view pattern) {
  uint8_t bits = 0;
  for (int k = 0; k < FontGlyphWidthPx; ++k) {
    if (pattern[k] == 'X') {
      bits |= static_cast<uint8_t>(1u << k);
    }
  }
  return bits;
}

// Turns a sheet and its list of codes into glyph records, entry by entry, at compile time. Count
// comes from the code list and Bands from the sheet, so the same code serves both fonts. The sheet
// must have a drawing for each code, which the checks above make sure of.
template <size_t Count, size_t Bands>
constexpr std::array<FontGlyph, Count> BuildGlyphs(const std::array<FontBand, Bands>& sheet,
                                                   const std::array<uint8_t, Count>& codes) {
  std::array<FontGlyph, Count> table{};
  for (size_t entry = 0; entry < Count; ++entry) {
    // Entry 28, the 'a', lies in band 28 / 8 = 3 at glyph 28 % 8 = 4, so its pixels start at
    // character 32 of each line in that band.
    const FontBand& band = sheet[entry / GlyphsPerBand];
    const size_t column = (entry % GlyphsPerBand) * BandFieldChars;
    table[entry].code = codes[entry];
    for (int row = 0; row < FontRows; ++row) {
      // The glyph's piece of the line is cut out without its separator, so RowBits sees pixel
      // columns only.
      table[entry].rows[row] = RowBits(band[row].substr(column, FontGlyphWidthPx));
    }
  }
  return table;
}

constexpr std::array<FontGlyph, FontGlyphCount> BuildFontTable() {
  std::array<FontGlyph, FontGlyphCount> table = BuildGlyphs(FontSheet, GlyphCodes);
  // The low line is stored with bit 7 set as well; that column is never drawn.
  table[LowLineEntry].rows[FontRows - 1] = 0xFF;
  return table;
}

// Entry number + 1 for each character, 0 for none. Filled from the last entry
// back, so where a character appears twice (the hyphen) the first one wins.
template <size_t Count>
constexpr std::array<uint8_t, 256> BuildGlyphIndex(const std::array<FontGlyph, Count>& table) {
  // Starts as all zeros, so a code that no entry claims keeps 0. That is why entry numbers are
  // stored one higher: otherwise entry 0, the 'A', could not be told from a missing character.
  std::array<uint8_t, 256> index{};
  // The test looks at the old value and then steps down, so the body runs from Count - 1 to 0. A
  // plain entry >= 0 would be true for any unsigned value and the loop would not end.
  for (size_t entry = Count; entry-- > 0;) {
    // For the hyphen, entry 76 stores 77 first and entry 67 then replaces it with 68. The number
    // must fit a byte, so a table may have at most 255 entries; entry 255 would be stored as 0 and
    // count as missing.
    index[table[entry].code] = static_cast<uint8_t>(entry + 1);
  }
  return index;
}

}  // namespace

// Computed by the compiler, so lookups need no set-up call and do not depend on the order in which
// globals are initialised.
constexpr std::array<FontGlyph, FontGlyphCount> FontTable = BuildFontTable();
constexpr std::array<FontGlyph, AddedLetterCount> AddedLetters = BuildGlyphs(AddedSheet, AddedCodes);

// Looks in the main font only and returns null for a character it lacks, even when the added
// letters have it; GlyphFor covers both. The pointer leads into a constant table, so it stays
// valid for the whole run and must not be freed.
const FontGlyph* FindGlyph(uint8_t code) {
  static constexpr std::array<uint8_t, 256> GlyphIndex = BuildGlyphIndex(FontTable);
  const uint8_t entry = GlyphIndex[code];
  // Takes back the 1 added in BuildGlyphIndex: 'A' is stored as 1 and leads to FontTable[0].
  return entry == 0 ? nullptr : &FontTable[entry - 1];
}

// The lookup for drawing text: the main font first, then the added letters, and null when neither
// has the code. The added letters have an index of their own, because the numbers in each index
// count from the start of their own table.
const FontGlyph* GlyphFor(uint8_t code) {
  if (const FontGlyph* glyph = FindGlyph(code)) {
    return glyph;
  }
  static constexpr std::array<uint8_t, 256> AddedIndex = BuildGlyphIndex(AddedLetters);
  const uint8_t entry = AddedIndex[code];
  return entry == 0 ? nullptr : &AddedLetters[entry - 1];
}

// Draws a single pixel row of a whole line of text, so a letter takes one call for each of its
// rows. The glyph row and the screen row y are given separately, which lets any row of the font
// land on any line of the screen. The row is not checked here and must be from 0 to 9. Only set
// pixels are written; what lies between them stays, so old text has to be removed first, as
// RestoreRow does.
void DrawTextRow(Screen& screen, int16_t x, int16_t y, uint8_t row, uint8_t colour, std::string_view text) {
  for (const char c : text) {
    // The char may be signed, so it is made an unsigned byte before the lookup: the code 0x84 has
    // to select index place 132, not a negative one.
    if (const FontGlyph* glyph = GlyphFor(static_cast<uint8_t>(c))) {
      const uint8_t bits = glyph->rows[row];
      for (int16_t k = 0; k < FontGlyphWidthPx; ++k) {
        if (bits & (1u << k)) {
          // Nothing is clipped: at x = 318 the column k = 2 gives 320, which is the first pixel of
          // the next row, and x = -1 is the last pixel of the row above. A caller that wants
          // neither must choose x and the text so that the glyphs stay within the row.
          PutPixel(screen, static_cast<int16_t>(x + k), y, colour);
        }
      }
    }
    // Outside the glyph test on purpose: a character without a glyph, such as the space, still
    // takes up a cell, so the letters after it keep their places.
    x = static_cast<int16_t>(x + FontCellWidthPx);
  }
}

// Puts the picture back over one full screen row and so wipes what DrawTextRow left there. Pixels
// that ran over into a neighbouring row stay until that row is restored as well. Rows 200 and up
// begin in the hidden band, where BackgroundAt supplies 0.
void RestoreRow(Screen& screen, const Background& background, uint8_t y) {
  for (int16_t x = 0; x < ScreenWidth; ++x) {
    // The offset wraps just as it does when drawing, so both sides of the copy mean the same
    // pixel. In row 204 the column 256 gives 204 * 320 + 256 = 65,536, which wraps to offset 0,
    // and the rest of that row restores the first 64 pixels of the picture.
    const uint16_t offset = PixelOffset(x, y);
    screen[offset] = BackgroundAt(background, offset);
  }
}

}  // namespace velokin
