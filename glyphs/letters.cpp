// The greeting's letters. Most are built when first needed from a base and a
// mark, both drawn here: a small letter keeps its shape and takes the mark
// in rows 1-2 (an i or j loses its dot first); a capital, which fills rows
// 1-7, is drawn five rows high in rows 3-7 under a mark above, so that the
// mark shows in the rows the scroller draws. Marks below take rows 8-9.
// Letters that composing would draw badly are drawn whole.
#include "glyphs/letters.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "codec/cp437.h"
#include "codec/unicode_tables.h"
#include "glyphs/intro_font.h"

namespace velokin {

namespace {

// Names the glyphs of DrawnSheet by position: 0x0141 is entry 3, so its drawing is the fourth
// glyph of band 0. The order follows the drawings, not the code points, and a character inserted
// here needs its glyph inserted at the same place in the sheet. BuildLetters walks this list too,
// so an addition both gives the letter its shape and puts it into Letters(). DrawnRows looks here
// before it asks the intro's font.
constexpr std::array<char32_t, 145> DrawnCharacters = {
    0x0131, 0x0237, 0x0142, 0x0141, 0x00F0, 0x00D0, 0x0111, 0x0127, 0x0126, 0x00F8, 0x00D8, 0x0153, 0x0152, 0x00FE,
    0x00DE, 0x1E9E, 0x0125, 0x013A, 0x013E, 0x013D, 0x010F, 0x0165, 0x0123, 0x003B, 0x03B1, 0x03B2, 0x03B3, 0x03B4,
    0x03B5, 0x03B6, 0x03B7, 0x03B8, 0x03B9, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BE, 0x03C0, 0x03C1, 0x03C3, 0x03C2,
    0x03C4, 0x03C5, 0x03C6, 0x03C7, 0x03C8, 0x03C9, 0x0390, 0x03B0, 0x0393, 0x0394, 0x0398, 0x039B, 0x039E, 0x03A0,
    0x03A3, 0x03A6, 0x03A8, 0x03A9, 0x0431, 0x0432, 0x0433, 0x0491, 0x0434, 0x0436, 0x0437, 0x0438, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043F, 0x0442, 0x0444, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E,
    0x044F, 0x0454, 0x0452, 0x045B, 0x0459, 0x045A, 0x045F, 0x0411, 0x0414, 0x0416, 0x0417, 0x0418, 0x041B, 0x0423,
    0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0404, 0x0490, 0x0402, 0x040B,
    0x0409, 0x040A, 0x040F, 0x20AC, 0x00B0, 0x00AB, 0x00BB, 0x2039, 0x203A, 0x2022, 0x00B7, 0x00A7, 0x00B6, 0x00B1,
    0x00D7, 0x00F7, 0x00B2, 0x00B3, 0x00BC, 0x00BE, 0x2030, 0x2020, 0x2122, 0x00A9, 0x00AE, 0x201E, 0x00E6, 0x00C6,
    0x00A3, 0x00BF, 0x00A1, 0x00DF, 0x00ED,
};

// The 145 characters need (145 + 7) / 8 = 19 bands, and the last holds a single glyph, so its rows
// are 7 characters long with no separator. A letter drawn whole is free to depart from the mark
// sheet: the acute of í stands two columns further right than the U+0301 of MarkSheet would.
constexpr std::array<FontBand, 19> DrawnSheet = {{
    // ı       ȷ       ł       Ł       ð       Ð       đ       ħ
    {{
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... .XXX... XXXX... .XX.X.. XXXXX.. ...XXX. XXX....",
        "....... ....... ..XX... .XX.... ...XX.. .XX.XX. ..XXXXX XXXXX..",
        ".XXX... ...XXX. ..XX.X. .XX.X.. ..X.XX. .XX..XX .XXXXX. .XX.XX.",
        "..XX... ....XX. ..XXX.. .XXX... .XXXXX. XXXX.XX XX..XX. .XXX.XX",
        "..XX... ....XX. .XXX... XXX...X XX..XX. .XX..XX XX..XX. .XX..XX",
        "..XX... ....XX. X.XX... .XX..XX XX..XX. .XX.XX. XX..XX. .XX..XX",
        ".XXXX.. ....XX. .XXXX.. XXXXXXX .XXXX.. XXXXX.. .XXXXXX XXX..XX",
        "....... XX..XX. ....... ....... ....... ....... ....... .......",
        "....... .XXXX.. ....... ....... ....... ....... ....... .......",
    }},
    // Ħ       ø       Ø       œ       Œ       þ       Þ       ẞ
    {{
        "....... ....... ....... ....... ....... ....... ....... .......",
        "XXX.XXX ....... .XXXXX. ....... .XXXXXX XXX.... XXXX... .XXXXX.",
        "XXXXXXX ....... XX..XX. ....... XX.X... .XX.... .XX.... XX...XX",
        ".XX.XX. .XXXXX. XX..XX. .XX.XX. XX.X... .XXXXX. .XXXXX. XX..XX.",
        ".XXXXX. XX..XX. XX.XXX. X..X..X XX.XXX. .XX..XX .XX..XX XX.XX..",
        ".XX.XX. XX.XXX. XXX.XX. X..XXXX XX.X... .XX..XX .XXXXX. XX..XX.",
        ".XX.XX. XXX.XX. XX..XX. X..X... XX.X... .XX..XX .XX.... XX...XX",
        "XXX.XXX .XXXX.. XXXXX.. .XX.XXX .XXXXXX .XXXXX. XXXX... XX.XXX.",
        "....... ....... ....... ....... ....... .XX.... ....... .......",
        "....... ....... ....... ....... ....... XXXX... ....... .......",
    }},
    // ĥ       ĺ       ľ       Ľ       ď       ť       ģ       ;
    {{
        "....... ....... ....... ....... ....... ....... ....... .......",
        "XX..X.. ....XX. .XXX.XX XXXX.XX ..XXX.X ..X.XX. ...X... .......",
        "XX.X.X. .XXX... ..XX.X. .XX..X. ...XX.X .XX..X. ..XX... .......",
        "XX.XX.. ..XX... ..XX... .XX.... .XXXX.. XXXXX.. .XXXXXX ..XX...",
        "XXX.XX. ..XX... ..XX... .XX.... XX.XX.. .XX.... XX..XX. ..XX...",
        "XX..XX. ..XX... ..XX... .XX...X XX.XX.. .XX.... XX..XX. .......",
        "XX..XX. ..XX... ..XX... .XX..XX XX.XX.. .XX.XX. XX..XX. ..XX...",
        "XX..XX. .XXXX.. .XXXX.. XXXXXXX .XXXXX. ..XXX.. .XXXXX. ..XX...",
        "....... ....... ....... ....... ....... ....... ....XX. .XX....",
        "....... ....... ....... ....... ....... ....... .XXXX.. .......",
    }},
    // α       β       γ       δ       ε       ζ       η       θ
    {{
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... .XXXX.. ....... .XXXX.. ....... XXXXX.. ....... .XXX...",
        "....... XX..XX. ....... XX..... ....... ...XX.. ....... XX.XX..",
        ".XXX.XX XX.XX.. XX..XX. .XXX... .XXXX.. ..XX... XX.XXX. XX.XX..",
        "XX..XX. XX..XX. .XX.XX. XX.XX.. XX..... .XX.... .XXX.XX XXXXX..",
        "XX..XX. XX..XX. ..XXX.. XX..XX. .XXX... XX..... .XX..XX XX.XX..",
        "XX..XX. XX..XX. ..XX... XX..XX. XX..... XX..... .XX..XX XX.XX..",
        ".XXX.XX XXXXX.. ..XX... .XXXX.. .XXXX.. .XXXX.. .XX..XX .XXX...",
        "....... XX..... ..XX... ....... ....... ....XX. .....XX .......",
        "....... XX..... ....... ....... ....... ..XXX.. .....XX .......",
    }},
    // ι       κ       λ       μ       ν       ξ       π       ρ
    {{
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... XXX.... ....... ....... XXXXX.. ....... .......",
        "....... ....... ..XX... ....... ....... .XX.... ....... .......",
        ".XXX... XX..XX. ..XX... XX..XX. XX..XX. ..XXX.. XXXXXXX ..XXX..",
        "..XX... XX.XX.. .XXXX.. XX..XX. XX..XX. .XX.... .XX.XX. .XX.XX.",
        "..XX... XXXX... .XX.XX. XX..XX. XX.XX.. XX..... .XX.XX. .XX.XX.",
        "..XX.X. XX.XX.. XX..XX. XX..XX. XXXX... XX..... .XX.XX. .XX.XX.",
        "...XX.. XX..XX. XX...XX XXXX.XX XXX.... .XXXX.. .XX..XX .XXXX..",
        "....... ....... ....... XX..... ....... ....XX. ....... .XX....",
        "....... ....... ....... XX..... ....... ..XXX.. ....... XX.....",
    }},
    // σ       ς       τ       υ       φ       χ       ψ       ω
    {{
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ...X... ....... ...X... .......",
        "....... ....... ....... ....... ...X... ....... ...X... .......",
        ".XXXXXX .XXXXX. XXXXXX. XX...XX .XXXXX. XX...XX XX.X.XX .X...X.",
        "XX..XX. XX..... ..XX... .X...XX XX.X.XX .XX.XX. XX.X.XX XX...XX",
        "XX..XX. XX..... ..XX... .X...XX XX.X.XX ..XXX.. XX.X.XX XX.X.XX",
        "XX..XX. .XXXX.. ..XX... .XX.XX. XX.X.XX ..XXX.. .XXXXX. XX.X.XX",
        ".XXXX.. ....XX. ...XXX. ..XXX.. .XXXXX. .XX.XX. ...X... .XX.XX.",
        "....... ..XXX.. ....... ....... ...X... XX...XX ...X... .......",
        "....... ....... ....... ....... ...X... ....... ....... .......",
    }},
    // ΐ       ΰ       Γ       Δ       Θ       Λ       Ξ       Π
    {{
        "....... ....... ....... ....... ....... ....... ....... .......",
        "...XX.. ...XX.. XXXXXXX ...X... .XXXXX. ..XXX.. XXXXXXX XXXXXXX",
        "X.X..X. X.X..X. .XX...X ..XXX.. XX...XX ..XXX.. X.....X .XX.XX.",
        ".XXX... XX...XX .XX.... ..XXX.. XX...XX .XX.XX. ....... .XX.XX.",
        "..XX... .X...XX .XX.... .XX.XX. XXXXXXX .XX.XX. .XXXXX. .XX.XX.",
        "..XX... .X...XX .XX.... .XX.XX. XX...XX .XX.XX. ....... .XX.XX.",
        "..XX.X. .XX.XX. .XX.... XX...XX XX...XX XX...XX X.....X .XX.XX.",
        "...XX.. ..XXX.. XXXX... XXXXXXX .XXXXX. XXX.XXX XXXXXXX XXX.XXX",
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... ....... .......",
    }},
    // Σ       Φ       Ψ       Ω       б       в       г       ґ
    {{
        "....... ....... ....... ....... ....... ....... ....... .......",
        "XXXXXXX ..XXX.. XX.X.XX .XXXXX. ....XX. ....... ....... .......",
        "XX....X .XXXXX. XX.X.XX XX...XX .XXXX.. ....... ....... .....X.",
        ".XX.... XX.X.XX XX.X.XX XX...XX XX..... XXXXX.. XXXXXX. XXXXXX.",
        "..XX... XX.X.XX .XXXXX. XX...XX XXXXX.. XX..XX. .XX..X. .XX....",
        ".XX.... XX.X.XX ...X... .XX.XX. XX..XX. XXXXX.. .XX.... .XX....",
        "XX....X .XXXXX. ...X... ..X.X.. XX..XX. XX..XX. .XX.... .XX....",
        "XXXXXXX ..XXX.. ..XXX.. XXX.XXX .XXXX.. XXXXX.. XXXX... XXXX...",
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... ....... .......",
    }},
    // д       ж       з       и       к       л       м       н
    {{
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... ....... .......",
        "..XXXX. XX.X.XX XXXXX.. XX..XX. XX..XX. ..XXXX. XX...XX XX..XX.",
        ".XX.XX. .XXXXX. ....XX. XX.XXX. XX.XX.. .XX.XX. XXX.XXX XX..XX.",
        ".XX.XX. ..XXX.. ..XXX.. XXXXXX. XXXX... .XX.XX. XX.X.XX XXXXXX.",
        ".XX.XX. .XXXXX. ....XX. XXX.XX. XX.XX.. .XX.XX. XX...XX XX..XX.",
        "XXXXXXX XX.X.XX XXXXX.. XX..XX. XX..XX. XX..XX. XX...XX XX..XX.",
        "XX...XX ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... ....... .......",
    }},
    // п       т       ф       ц       ч       ш       щ       ъ
    {{
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ...X... ....... ....... ....... ....... .......",
        "....... ....... ...X... ....... ....... ....... ....... .......",
        "XXXXXX. XXXXXX. .XXXXX. XX..XX. XX..XX. XX.X.XX XX.X.XX XXX....",
        "XX..XX. ..XX... XX.X.XX XX..XX. XX..XX. XX.X.XX XX.X.XX .XX....",
        "XX..XX. ..XX... XX.X.XX XX..XX. .XXXXX. XX.X.XX XX.X.XX .XXXXX.",
        "XX..XX. ..XX... XX.X.XX XX..XX. ....XX. XX.X.XX XX.X.XX .XX..XX",
        "XX..XX. ..XX... .XXXXX. XXXXXXX ....XX. XXXXXXX XXXXXXX .XXXXX.",
        "....... ....... ...X... .....XX ....... ....... .....XX .......",
        "....... ....... ...X... ....... ....... ....... ....... .......",
    }},
    // ы       ь       э       ю       я       є       ђ       ћ
    {{
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... XXX.... XXX....",
        "....... ....... ....... ....... ....... ....... XXXXX.. XXXXX..",
        "XX...XX XX..... .XXXX.. XX..XX. .XXXXX. .XXXX.. .XX.... .XX....",
        "XX...XX XX..... X...XX. XX.X..X XX..XX. XX..XX. .XXXXX. .XXXXX.",
        "XXXX.XX XXXXX.. .XXXXX. XXXX..X .XXXXX. XXXX... .XX..XX .XX..XX",
        "XX.XXXX XX..XX. X...XX. XX.X..X ..X.XX. XX..XX. .XX..XX .XX..XX",
        "XXXX.XX XXXXX.. .XXXX.. XX..XX. XX..XX. .XXXX.. .XX..XX XXX..XX",
        "....... ....... ....... ....... ....... ....... .....XX .......",
        "....... ....... ....... ....... ....... ....... ....XX. .......",
    }},
    // љ       њ       џ       Б       Д       Ж       З       И
    {{
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... XXXXXXX ..XXXX. XX.X.XX XXXXX.. XX...XX",
        "....... ....... ....... .XX...X .XX.XX. XX.X.XX ....XX. XX...XX",
        ".XXX... XX.X... XX..XX. .XX.... .XX.XX. .XXXXX. ....XX. XX..XXX",
        ".X.X... XX.X... XX..XX. .XXXXX. .XX.XX. ..XXX.. ..XXX.. XX.X.XX",
        ".X.XXX. XXXXXX. XX..XX. .XX..XX .XX.XX. .XXXXX. ....XX. XXX..XX",
        ".X.X..X XX.X..X XX..XX. .XX..XX .XX.XX. XX.X.XX XX..XX. XX...XX",
        "XX.XXX. XX.XXX. XXXXXX. XXXXXX. XXXXXXX XX.X.XX .XXXX.. XX...XX",
        "....... ....... ..XX... ....... XX...XX ....... ....... .......",
        "....... ....... ....... ....... ....... ....... ....... .......",
    }},
    // Л       У       Ц       Ч       Ш       Щ       Ъ       Ы
    {{
        "....... ....... ....... ....... ....... ....... ....... .......",
        "..XXXXX XX...XX XX..XX. XX..XX. XX.X.XX XX.X.XX XXX.... XX...XX",
        ".XX..XX XX...XX XX..XX. XX..XX. XX.X.XX XX.X.XX .XX.... XX...XX",
        ".XX..XX .XX.XX. XX..XX. XX..XX. XX.X.XX XX.X.XX .XX.... XX...XX",
        ".XX..XX ..XXX.. XX..XX. .XXXXX. XX.X.XX XX.X.XX .XXXXX. XXXX.XX",
        ".XX..XX ...XX.. XX..XX. ....XX. XX.X.XX XX.X.XX .XX..XX XX.XXXX",
        ".XX..XX ..XX... XX..XX. ....XX. XX.X.XX XX.X.XX .XX..XX XX.XXXX",
        "XX...XX XXX.... XXXXXXX ....XX. XXXXXXX XXXXXXX .XXXXX. XXXX.XX",
        "....... ....... .....XX ....... ....... .....XX ....... .......",
        "....... ....... ....... ....... ....... ....... ....... .......",
    }},
    // Ь       Э       Ю       Я       Є       Ґ       Ђ       Ћ
    {{
        "....... ....... ....... ....... ....... ....... ....... .......",
        "XX..... .XXXX.. XX..XX. .XXXXX. ..XXXX. .....XX XXXXXX. XXXXXX.",
        "XX..... XX..XX. XX.X..X XX..XX. .XX..XX XXXXXX. X.XX.X. X.XX.X.",
        "XX..... ....XX. XX.X..X XX..XX. XX..... .XX.... ..XX... ..XX...",
        "XXXXX.. .XXXXX. XXXX..X .XXXXX. XXXXX.. .XX.... ..XXXX. ..XXXX.",
        "XX..XX. ....XX. XX.X..X ..X.XX. XX..... .XX.... ..XX.XX ..XX.XX",
        "XX..XX. XX..XX. XX.X..X .XX.XX. .XX..XX .XX.... ..XX.XX ..XX.XX",
        "XXXXX.. .XXXX.. XX..XX. XX..XX. ..XXXX. XXXX... .XXX.XX .XXX.XX",
        "....... ....... ....... ....... ....... ....... ....XX. .......",
        "....... ....... ....... ....... ....... ....... ....... .......",
    }},
    // Љ       Њ       Џ       €       °       «       »       ‹
    {{
        "....... ....... ....... ....... ....... ....... ....... .......",
        "..XXX.. XX.X... XX..XX. ..XXXX. .XXX... ....... ....... .......",
        "..X.X.. XX.X... XX..XX. .XX...X .X.X... ....... ....... .......",
        "..X.X.. XX.X... XX..XX. XXXXX.. .XXX... ..X..X. X..X... ...XX..",
        "..X.XXX XXXXXX. XX..XX. .XX.... ....... .X..X.. .X..X.. ..XX...",
        "..X.X.X XX.X..X XX..XX. XXXXX.. ....... X..X... ..X..X. .XX....",
        ".X..X.X XX.X..X XX..XX. .XX...X ....... .X..X.. .X..X.. ..XX...",
        "XX..XXX XX.XXX. XXXXXX. ..XXXX. ....... ..X..X. X..X... ...XX..",
        "....... ....... ..XX... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... ....... .......",
    }},
    // ›       •       ·       §       ¶       ±       ×       ÷
    {{
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ..XXX.. .XXXXX. ..XX... ....... .......",
        "....... ....... ....... .XX.... XXXX.X. ..XX... ....... ..XX...",
        ".XX.... ..XX... ....... ..XXX.. XXXX.X. XXXXXX. .X...X. .......",
        "..XX... .XXXX.. ..XX... .XX.XX. .XXX.X. ..XX... ..X.X.. XXXXXX.",
        "...XX.. .XXXX.. ..XX... ..XXX.. ...X.X. ..XX... ...X... .......",
        "..XX... ..XX... ....... ....XX. ...X.X. ....... ..X.X.. ..XX...",
        ".XX.... ....... ....... ..XXX.. ...X.X. XXXXXX. .X...X. .......",
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... ....... .......",
    }},
    // ²       ³       ¼       ¾       ‰       †       ™       ©
    {{
        "....... ....... ....... ....... ....... ....... ....... .......",
        ".XXX... .XXX... XX..... XX..... XX...X. ..XX... XXX.X.X .XXXXX.",
        "....X.. ....X.. .X...X. .X...X. XX..X.. XXXXXX. .X.XXXX X.....X",
        "..XX... ..XX... .X..X.. XX..X.. ...X... ..XX... .X.X.XX X.XXX.X",
        ".X..... ....X.. ...X... .X.X... ..X.... ..XX... ....... X.X...X",
        ".XXXX.. .XXX... ..X.X.X XX.X.X. .X..... ..XX... ....... X.XXX.X",
        "....... ....... .X..XXX ..X.XXX X.XX.XX ..XX... ....... X.....X",
        "....... ....... ......X ......X ..XX.XX ..XX... ....... .XXXXX.",
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... ....... .......",
    }},
    // ®       „       æ       Æ       £       ¿       ¡       ß
    {{
        "....... ....... ....... ....... ....... ....... ....... .......",
        ".XXXXX. ....... ....... ..XXXXX ..XXX.. ..XX... ..XX... .XXXX..",
        "X.....X ....... ....... .XXX... .XX.XX. ....... ....... XX..XX.",
        "X.XX..X ....... .XX.XX. XX.X... .XX.... ..XX... ..XX... XX.XX..",
        "X.X.X.X ....... ...XX.X XXXXXX. XXXX... .XX.... ..XX... XX..XX.",
        "X.XX..X ....... .XXXXXX XX.X... .XX.... XX..... .XXXX.. XX...XX",
        "X.X.X.X .XX.XX. X..X... XX.X... .XX..X. XX..XX. .XXXX.. XX..XX.",
        ".XXXXX. .XX.XX. .XX.XXX XX.XXXX XXXXXX. .XXXX.. ..XX... XX.XX..",
        "....... XX.XX.. ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... ....... .......",
    }},
    // í
    {{
        ".......",
        ".....XX",
        "....XX.",
        ".XXX...",
        "..XX...",
        "..XX...",
        "..XX...",
        ".XXXX..",
        ".......",
        ".......",
    }},
}};

// Searched by BaseUnderAMark after LatinShapeOf has been applied, so one short form can serve
// several alphabets: Cyrillic 0x041A arrives as 'K' and shares the entry of the Latin letter. Only
// marks above lead here; a capital with a mark below keeps its full height. The order is that of
// ShortCapitalSheet.
constexpr std::array<char32_t, 23> ShortCapitalCharacters = {
    0x0041, 0x0043, 0x0044, 0x0045, 0x0047, 0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004E, 0x004F,
    0x0052, 0x0053, 0x0054, 0x0055, 0x0057, 0x0059, 0x005A, 0x03A9, 0x0418, 0x0423, 0x0413,
};

// Rows 0-2 are empty throughout, which lets ComposedRows lay a mark from rows 1-2 over the letter
// without the two touching the same row. On the intro font's tall A an acute would vanish: row 1
// of that A is 0x1F, and the 0x18 of the acute lies wholly inside it. The 23 glyphs leave 7 for
// the third band, whose rows are therefore 7 * 8 - 1 = 55 characters long.
constexpr std::array<FontBand, 3> ShortCapitalSheet = {{
    // A       C       D       E       G       H       I       J
    {{
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... ....... .......",
        "..XXX.. ..XXXX. XXXXX.. XXXXXXX ..XXXX. XXX.XXX XXXXXX. ...XXXX",
        ".XX.XX. .XX..XX .XX.XX. .XX.... .XX.... .XX.XX. ..XX... ....XX.",
        ".XXXXX. XX..... .XX..XX .XXXX.. XX..XXX .XXXXX. ..XX... ....XX.",
        ".XX.XX. .XX..XX .XX.XX. .XX.... .XX..XX .XX.XX. ..XX... XX..XX.",
        "XXX.XXX ..XXXX. XXXXX.. XXXXXXX ..XXX.X XXX.XXX XXXXXX. .XXXX..",
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... ....... .......",
    }},
    // K       L       N       O       R       S       T       U
    {{
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... ....... .......",
        "XXX..XX XXXX... XX...XX .XXXXX. XXXXXX. .XXXXX. XXXXXX. XX...XX",
        ".XX.XX. .XX.... XXX..XX XX...XX .XX..XX XX..... X.XX.X. XX...XX",
        ".XXXX.. .XX.... XX.X.XX XX...XX .XXXXX. .XXXXX. ..XX... XX...XX",
        ".XX.XX. .XX...X XX..XXX XX...XX .XX.XX. .....XX ..XX... XX...XX",
        "XXX..XX XXXXXXX XX...XX .XXXXX. XXX..XX XXXXXX. .XXXX.. .XXXXX.",
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... ....... .......",
    }},
    // W       Y       Z       Ω       И       У       Г
    {{
        "....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... .......",
        "XX...XX XX..XX. XXXXXXX .XXXXX. XX...XX XX..XX. XXXXXXX",
        "XX...XX XX..XX. ....XX. XX...XX XX..XXX XX..XX. .XX...X",
        "XX.X.XX .XXXX.. ..XX... XX...XX XX.X.XX .XXXXX. .XX....",
        "XXXXXXX ..XX... .XX.... .XX.XX. XXX..XX ....XX. .XX....",
        ".XX.XX. .XXXX.. XXXXXXX XXX.XXX XX...XX XXXXX.. XXXX...",
        "....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... .......",
    }},
}};

// The marks ComposedRows can add, in the order of MarkSheet; a letter whose mark is not listed
// here is not built. The last entry, 0x0384, is the one ComposedRows puts in place of 0x0301 on
// Greek capitals.
constexpr std::array<char32_t, 16> MarkCharacters = {
    0x0301, 0x0300, 0x0302, 0x030C, 0x0306, 0x0308, 0x030A, 0x0303,
    0x0304, 0x0307, 0x030B, 0x0328, 0x0327, 0x0326, 0x0344, 0x0384,
};

// The rows a mark occupies decide how it is used. Pixels in row 8 or 9, as in U+0328, U+0327 and
// U+0326, make AboveTheLetter report a mark below; the others keep to rows 1 and 2. A mark drawn
// in both places would be taken for one below, and its base would be neither shortened nor
// stripped of its dot. The column is final as well, because nothing centres a mark on its base.
constexpr std::array<FontBand, 2> MarkSheet = {{
    // U+0301  U+0300  U+0302  U+030C  U+0306  U+0308  U+030A  U+0303
    {{
        "....... ....... ....... ....... ....... ....... ....... .......",
        "...XX.. .XX.... ..XX... .X..X.. X....X. .X..X.. ..XX... .XX..X.",
        "..XX... ..XX... .X..X.. ..XX... .XXXX.. ....... ..XX... X..XX..",
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... ....... .......",
    }},
    // U+0304  U+0307  U+030B  U+0328  U+0327  U+0326  U+0344  ΄
    {{
        "....... ....... ....... ....... ....... ....... ....... .......",
        ".XXXX.. ..XX... ..X..X. ....... ....... ....... ...XX.. .X.....",
        "....... ....... .X..X.. ....... ....... ....... X.X..X. X......",
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....XX. ..XX... ...X... ....... .......",
        "....... ....... ....... .....XX .XX.... ..X.... ....... .......",
    }},
}};

// Here and in the next two checks the glyph count comes from the character list, so a character
// added without its drawing, or a drawing without its character, stops the build. Only the layout
// is compared: two codes swapped in the list would still pass, so the labels above each band are
// what to check the order against.
static_assert(SheetIsWellFormed(DrawnSheet, DrawnCharacters.size()), "a band of drawn letters is malformed");
static_assert(SheetIsWellFormed(ShortCapitalSheet, ShortCapitalCharacters.size()),
              "a band of short capitals is malformed");
static_assert(SheetIsWellFormed(MarkSheet, MarkCharacters.size()), "a band of marks is malformed");

// The Greek tonos stands before a capital, at its top left.
constexpr char32_t CapitalTonos = 0x0384;
// Canonical decomposition gives this one mark both for the Latin acute and for the Greek tonos.
// ComposedRows tells the two apart by the base letter.
constexpr char32_t CombiningAcute = 0x0301;

// Letters built from their canonical decomposition: a base and one mark.
constexpr std::u32string_view ComposedLetters =
    U"ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝàáâãäåçèéêëìîïñòóôõöùúûüýÿ"
    U"ĀāĂăĄąĆćĈĉĊċČčĎĒēĖėĘęĚěĜĝĞğĠġĢĤĨĩĪīĮįİĴĵĶķĹĻļŃńŅņŇňŐőŔŕŖŗŘřŚśŜŝŞşŠšŢţŤŨũŪūŬŭŮůŰűŲųŴŵŶŷŸŹźŻżŽž"
    U"ȘșȚțẀẁẂẃẄẅỲỳ"
    U"ΆΈΉΊΌΎΏΪΫάέήίόύώϊϋ"
    U"ЀЁЃЇЌЍЎЙѐёѓїќѝўй";

// Greek and Cyrillic letters of the same shape as a Latin one, the Croatian
// D with stroke as the Icelandic eth, and the
// Cyrillic capitals drawn as their Greek twins.
constexpr std::array<std::pair<char32_t, char32_t>, 43> LookAlikes = {{
    {0x0110, 0x00D0}, {0x0413, 0x0393}, {0x041F, 0x03A0}, {0x0424, 0x03A6}, {0x0391, 'A'}, {0x0392, 'B'}, {0x0395, 'E'},
    {0x0396, 'Z'},    {0x0397, 'H'},    {0x0399, 'I'},    {0x039A, 'K'},    {0x039C, 'M'}, {0x039D, 'N'}, {0x039F, 'O'},
    {0x03A1, 'P'},    {0x03A4, 'T'},    {0x03A5, 'Y'},    {0x03A7, 'X'},    {0x03BF, 'o'}, {0x0405, 'S'}, {0x0406, 'I'},
    {0x0408, 'J'},    {0x0410, 'A'},    {0x0412, 'B'},    {0x0415, 'E'},    {0x041A, 'K'}, {0x041C, 'M'}, {0x041D, 'H'},
    {0x041E, 'O'},    {0x0420, 'P'},    {0x0421, 'C'},    {0x0422, 'T'},    {0x0425, 'X'}, {0x0430, 'a'}, {0x0435, 'e'},
    {0x043E, 'o'},    {0x0440, 'p'},    {0x0441, 'c'},    {0x0443, 'y'},    {0x0445, 'x'}, {0x0455, 's'}, {0x0456, 'i'},
    {0x0458, 'j'},
}};

// Membership in the list decides, not whether Unicode could take the letter apart. Small í has a
// decomposition too, but it is drawn whole in DrawnSheet and left out of ComposedLetters, so it
// does not count as composed here.
bool IsComposed(char32_t c) { return ComposedLetters.find(c) != std::u32string_view::npos; }

// Serves all three sheets of this file. The position of c among the characters is the entry number
// of its drawing, so both arrays have to be in the same order: 0x0126 is entry 8 of
// DrawnCharacters and so the first glyph of band 1. When c is not listed, rows keeps its former
// content, which lets a caller try one source after another with the same variable.
template <size_t Count, size_t Bands>
bool FindIn(const std::array<char32_t, Count>& characters, const std::array<FontBand, Bands>& sheet, char32_t c,
            GlyphRows& rows) {
  // A plain search from the front, because the lists are in drawing order and not sorted. It runs
  // only while BuildLetters fills its table, not for each letter looked up later.
  const auto at = std::find(characters.begin(), characters.end(), c);
  if (at == characters.end()) {
    return false;
  }
  rows = SheetRows(sheet, static_cast<size_t>(at - characters.begin()));
  return true;
}

// A character drawn whole: by the intro's font (through code page 437, as
// the intro finds its glyphs), by the drawn sheet, or as its look-alike. The
// intro's capital umlauts keep their dots in row 0, which the scroller never
// shows; a greeting's are composed instead.
bool DrawnRows(char32_t c, GlyphRows& rows) {
  // From here on the shape is looked up, not the letter asked for: Cyrillic 0x0410 becomes 'A' and
  // finds the A of the intro's font, 0x0110 becomes 0x00D0 and finds its drawing in DrawnSheet.
  // BuildLetters still files the result under the original character.
  c = LatinShapeOf(c);
  if (FindIn(DrawnCharacters, DrawnSheet, c, rows)) {
    return true;
  }
  // Empty for a character outside code page 437. Having a code is not enough either, since
  // FindGlyph returns nullptr for codes the intro's font does not draw.
  const std::optional<uint8_t> code = UnicodeToCp437(c);
  // Without the IsComposed test Ä would be accepted here with the font's glyph, and since
  // BuildLetters adds the font's characters first and keeps the first of equal ones, that glyph
  // would displace the composed one. Small ä and ö are passed over in the same way. The whole &&
  // expression is the condition of the ?:, so *code is read only when there is a code.
  const FontGlyph* glyph = code && !IsComposed(c) ? FindGlyph(*code) : nullptr;
  if (glyph != nullptr) {
    rows = glyph->rows;
  }
  return glyph != nullptr;
}

// Judged by the drawing instead of a second list, so a new mark needs no extra entry anywhere. The
// acute has nothing in rows 8 and 9 and counts as above; the cedilla U+0327 has 0x0C in row 8 and
// counts as below.
bool AboveTheLetter(const GlyphRows& mark) { return (mark[8] | mark[9]) == 0; }

// The base a mark above sits on: a capital five rows high, an i or j without
// its dot.
bool BaseUnderAMark(char32_t base, GlyphRows& rows) {
  // Mapping to the look-alike comes before the tests for i and j, so that they catch the Cyrillic
  // letters too. The base of ї is 0x0456, which turns into 'i' here and into the dotless 0x0131 in
  // the next step.
  char32_t shape = LatinShapeOf(base);
  if (shape == 'i') {
    // The dot of the font's i is 0x0C in row 1, a row the marks above also use. A diaeresis, 0x12
    // in that row, would merge with it into the solid bar 0x1E.
    shape = 0x0131;
  } else if (shape == 'j') {
    shape = 0x0237;
  }
  // The short form has to be tried first, because DrawnRows would find the tall capital in the
  // intro's font and succeed. Small letters are not in the short sheet and so come from DrawnRows,
  // as do the dotless i and j.
  return FindIn(ShortCapitalCharacters, ShortCapitalSheet, shape, rows) || DrawnRows(shape, rows);
}

// Takes c apart into its base and one mark, fetches the two drawings and merges them. It returns
// false, with rows untouched, when c has no decomposition, when the mark has no drawing or when
// the base has none. One mark is the limit: a base that is itself in ComposedLetters is turned
// away by DrawnRows.
bool ComposedRows(char32_t c, GlyphRows& rows) {
  const auto pair = std::find_if(CanonicalPairs.begin(), CanonicalPairs.end(),
                                 [c](const CanonicalPair& p) { return p.composed == c; });
  if (pair == CanonicalPairs.end()) {
    return false;
  }
  // The test uses the base as decomposed, before any look-alike mapping. Ά has the base 0x0391 and
  // Á the base 'A'; both end up on the same short A, but only the first gets the tonos at its
  // left. Small Greek letters begin at 0x03B1, outside the range, and keep the ordinary acute. The
  // mark is tested too, so the diaeresis of Ϊ stays a diaeresis.
  const bool greekCapital = pair->first >= 0x0391 && pair->first <= 0x03A9;
  const char32_t markCharacter = greekCapital && pair->second == CombiningAcute ? CapitalTonos : pair->second;
  GlyphRows mark{};
  GlyphRows base{};
  if (!FindIn(MarkCharacters, MarkSheet, markCharacter, mark)) {
    return false;
  }
  // A mark below leaves the letter's own rows alone, so its base comes unshortened and with its
  // dot: į is the font's i with the ogonek added in rows 8-9, whereas ĩ is built on the dotless i.
  if (!(AboveTheLetter(mark) ? BaseUnderAMark(pair->first, base) : DrawnRows(pair->first, base))) {
    return false;
  }
  // Merges row by row, a pixel being set if either drawing has it. For Á, row 1 is 0x18 and row 2
  // is 0x0C, both from the mark alone, and row 3 is 0x1C from the short A alone. The cast is
  // needed because | on two uint8_t values yields an int.
  for (int row = 0; row < GlyphRowCount; ++row) {
    rows[row] = static_cast<uint8_t>(base[row] | mark[row]);
  }
  return true;
}

// Collects the letters in four passes: the font's characters, the drawn sheet, the look-alikes and
// the composed letters. Where a character is offered twice the earlier pass wins, so the order of
// the loops matters. The result is sorted by code point and holds each character once, as the
// binary search in LetterRows requires.
std::vector<LetterGlyph> BuildLetters() {
  std::vector<LetterGlyph> letters;
  // The drawing function, DrawnRows or ComposedRows, is passed as a plain function pointer. A
  // character it cannot draw is left out without any error, so a listed letter that is absent from
  // Letters() is one whose drawing call returned false here.
  const auto add = [&letters](char32_t c, bool (*draw)(char32_t, GlyphRows&)) {
    LetterGlyph glyph{c, {}};
    if (draw(c, glyph.rows)) {
      letters.push_back(glyph);
    }
  };
  // The table holds code page 437 codes, so each is turned into its character, and DrawnRows turns
  // it back into a code to find the glyph. The detour matters for Ö, Ä, ö and ä: DrawnRows refuses
  // them as composed letters, and they enter with the last pass instead.
  for (const FontGlyph& glyph : FontTable) {
    add(Cp437ToUnicode(glyph.code), DrawnRows);
  }
  for (const char32_t c : DrawnCharacters) {
    add(c, DrawnRows);
  }
  // A look-alike gets an entry of its own, with a copy of the rows, so LetterRows can search for
  // the character as it is: 0x0410 and 'A' become two entries with equal rows.
  for (const auto& lookAlike : LookAlikes) {
    add(lookAlike.first, DrawnRows);
  }
  for (const char32_t c : ComposedLetters) {
    add(c, ComposedRows);
  }
  const auto byCharacter = [](const LetterGlyph& a, const LetterGlyph& b) { return a.character < b.character; };
  // The sort has to be stable: equal characters then stay in the order of the passes above, and
  // the removal that follows keeps the earliest. With std::sort either one could come first.
  // Sorting also has to precede the removal, since std::unique compares only neighbours.
  std::stable_sort(letters.begin(), letters.end(), byCharacter);
  // The intro's hyphen is in its table twice; the first is the one it draws.
  const auto same = [](const LetterGlyph& a, const LetterGlyph& b) { return a.character == b.character; };
  // std::unique moves the entries to keep to the front and returns their new end; erase then cuts
  // off what is left behind. The two hyphens already carry equal rows, because both were drawn
  // through FindGlyph.
  letters.erase(std::unique(letters.begin(), letters.end(), same), letters.end());
  return letters;
}

}  // namespace

// Returns c itself when it has no look-alike, so callers can apply it to any character. Despite
// the name the result need not be Latin: 0x0424 gives the Greek 0x03A6. One step is enough, as no
// character on the right of a pair in LookAlikes also stands on the left of one, and applying it
// twice changes nothing.
char32_t LatinShapeOf(char32_t c) {
  for (const auto& [letter, latin] : LookAlikes) {
    if (letter == c) {
      return latin;
    }
  }
  return c;
}

// Built by the first call and kept until the program ends; the language makes sure the
// initialization runs once even if several threads arrive together. The vector does not change
// afterwards, so references and pointers into it stay valid.
const std::vector<LetterGlyph>& Letters() {
  static const std::vector<LetterGlyph> letters = BuildLetters();
  return letters;
}

// Finds the rows in a sorted list by halving, and gives nullptr for a character that has no
// drawing, the space among them. The pointer leads into the vector behind Letters(), so the caller
// must not free it and may keep it while the program runs.
const GlyphRows* LetterRows(char32_t c) {
  const std::vector<LetterGlyph>& letters = Letters();
  const auto at = std::lower_bound(letters.begin(), letters.end(), c,
                                   [](const LetterGlyph& glyph, char32_t key) { return glyph.character < key; });
  // lower_bound stops at the first character not less than c, which for an absent c is the next
  // higher one or the end. Both have to be ruled out, and the end first, because it must not be
  // dereferenced.
  return at != letters.end() && at->character == c ? &at->rows : nullptr;
}

}  // namespace velokin
