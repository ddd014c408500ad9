// The intro's font, drawn in the source as it looks.
#include "glyphs/intro_font.h"

namespace velokin {

namespace {

// Rounds up, so that a last band that is only partly filled still counts: 93 glyphs give (93 + 7)
// / 8 = 12 bands, the twelfth holding the remaining 5. SheetIsWellFormed makes the same division,
// so a 97th glyph would call for a thirteenth band in FontSheet.
constexpr int FontBands = (FontGlyphCount + GlyphsPerBand - 1) / GlyphsPerBand;
// Band 9, position 5, both counted from 0 (9 * 8 + 5): the glyph labelled _ in FontSheet and the
// '_' of GlyphCodes. BuildFontTable patches this entry by its number, so inserting or removing a
// glyph before it has to move this number too.
constexpr int LowLineEntry = 77;  // counted from 0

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

// Runs parallel to FontSheet: the code at position n names the glyph drawn at position n. Entry
// 26, for example, is 0x99, and 26 = 3 * 8 + 2 leads to the third glyph of band 3, labelled Ö. A
// glyph added, moved or removed in one has to change in the other at the same place, and
// FontGlyphCount has to follow. The hyphen stands here twice, as entries 67 and 76; both stay in
// FontTable, though a lookup finds only one.
constexpr std::array<uint8_t, FontGlyphCount> GlyphCodes = {
    'A', 'B', 'C',  'D', 'E', 'F', 'G', 'H',  'I',  'J', 'K', 'L', 'M', 'N', 'O', 'P',  'Q',  'R',  'S',
    'T', 'U', 'V',  'W', 'X', 'Y', 'Z', 0x99, 0x8E, 'a', 'b', 'c', 'd', 'e', 'f', 'g',  'h',  'i',  'j',
    'k', 'l', 'm',  'n', 'o', 'p', 'q', 'r',  's',  't', 'u', 'v', 'w', 'x', 'y', 'z',  0x94, 0x84, '1',
    '2', '3', '4',  '5', '6', '7', '8', '9',  '0',  '+', '-', '(', ')', '<', '>', '[',  ']',  ',',  '.',
    '-', '_', '\'', '*', '~', '!', '"', '@',  '#',  '$', '%', '&', '/', '?', '^', 0xAB, ':',
};

// Checked while compiling, because SheetRows finds a glyph purely by character position: a row one
// character short would shift the glyphs after the gap out of their columns. A full band needs
// rows of 8 * 8 - 1 = 63 characters, while the last one, with 93 - 88 = 5 glyphs, needs rows of
// 39. The number of bands has to fit the glyph count as well.
static_assert(SheetIsWellFormed(FontSheet, FontGlyphCount),
              "a font band has a row of the wrong length or a stray character");

// Pairs each code with the rows cut from the sheet at the same entry number. It is evaluated at
// compile time, so the program starts with finished bits and does not parse the drawings. Row 1 of
// the A reads XXXXX.. and, with the leftmost column as bit 0, becomes 0x1F.
constexpr std::array<FontGlyph, FontGlyphCount> BuildFontTable() {
  std::array<FontGlyph, FontGlyphCount> table{};
  for (int entry = 0; entry < FontGlyphCount; ++entry) {
    table[entry].code = GlyphCodes[entry];
    // Entry 77 is read from band 77 / 8 = 9, starting at character (77 % 8) * 8 = 40 of each row
    // and taking seven characters; the separating space after a glyph is never part of it.
    table[entry].rows = SheetRows(FontSheet, entry);
  }
  // The low line is stored with bit 7 set as well; that column is never drawn.
  table[LowLineEntry].rows[GlyphRowCount - 1] = 0xFF;
  return table;
}

// Entry number + 1 for each character, 0 for none. Filled from the last entry
// back, so where a character appears twice (the hyphen) the first one wins.
constexpr std::array<uint8_t, 256> BuildGlyphIndex(const std::array<FontGlyph, FontGlyphCount>& table) {
  // Starts as all zeros, so a code that no entry claims keeps 0 as its mark for no glyph. That is
  // also why entry numbers are stored one higher: entry 0, the A, would otherwise look the same as
  // a missing glyph.
  std::array<uint8_t, 256> index{};
  // The decrement sits in the test, so the body sees 92 down to 0. A condition such as entry >= 0
  // would hold forever, since size_t has no negative values.
  for (size_t entry = FontGlyphCount; entry-- > 0;) {
    // For the hyphen this first stores 77, from entry 76, and later overwrites it with 68, from
    // entry 67. The largest number stored is 93; a uint8_t would have room for up to 255 entries.
    index[table[entry].code] = static_cast<uint8_t>(entry + 1);
  }
  return index;
}

}  // namespace

// On its own, constexpr would make this name local to the file. The extern declaration in
// intro_font.h, seen first, gives it external linkage, so other files can link to it only while
// that include stays. As a compile-time constant it is also complete before any code runs, so
// tables built from it at run time, such as the page in code_page.cpp, need not care about
// initialization order.
constexpr std::array<FontGlyph, FontGlyphCount> FontTable = BuildFontTable();

// A single array read instead of a search. Each of the 256 possible arguments has a slot, so no
// range check is needed: 'A' reads 1 and returns the address of entry 0, the space reads 0 and
// returns nullptr. The pointer leads into FontTable itself, so it stays valid for the whole run
// and the caller has nothing to free.
const FontGlyph* FindGlyph(uint8_t code) {
  // The compiler fills these 256 bytes from the finished FontTable, so no call pays for building
  // the index.
  static constexpr std::array<uint8_t, 256> GlyphIndex = BuildGlyphIndex(FontTable);
  const uint8_t entry = GlyphIndex[code];
  return entry == 0 ? nullptr : &FontTable[entry - 1];
}

}  // namespace velokin
