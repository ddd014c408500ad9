/*
 * Turns an emoji code point into the rows of its picture through tables fixed at compile time. The
 * character list and the drawn sheet run in the same order, so a character's position in the list
 * is also the index of its picture. AllRows cuts the sheet into a table of single pictures during
 * compilation, which leaves a search of the list and one array access for run time. The last entry
 * is kept apart as the neutral picture: the lookup and the list of drawn emoji both leave it out.
 */
#include "glyphs/pictographs.h"

#include <algorithm>
#include <utility>

namespace velokin {

namespace {

// Not sorted by code point: the order is that of the drawings, left to right and band by band.
// 0x1F389 stands at index 24, after three bands of eight, and so opens the fourth band. A new
// emoji must go in at the same place in both tables, ahead of the diamond.
constexpr std::array<char32_t, 30> PictographCharacters = {
    0x2764,  0x2665,  0x1F495, 0x2B50,  0x2605,  0x1F31F, 0x2728,  0x1F384, 0x1F385, 0x1F936,
    0x26C4,  0x2603,  0x2744,  0x1F381, 0x1F514, 0x1F56F, 0x1F642, 0x1F60A, 0x1F600, 0x1F609,
    0x1F618, 0x1F970, 0x1F942, 0x1F37E, 0x1F389, 0x1F44B, 0x1F917, 0x1F64F, 0x1F44D, 0x25C7,
};

constexpr std::array<FontBand, 4> PictographSheet = {{
    // ❤       ♥       💕       ⭐       ★       🌟       ✨       🎄
    {{
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... XX.XX.. ...X... ...X... X..X..X ....X.. ...X...",
        ".XX.XX. .XX.XX. XXXXX.. ...X... ...X... ...X... ...XXX. ..XXX..",
        "XXXXXXX XXXXXXX .XXX... XXXXXXX XXXXXXX XXXXXXX .X..X.. .XXXXX.",
        "XXXXXXX XXXXXXX ..X.X.X .XXXXX. .XXXXX. .XXXXX. XXX.... ..XXX..",
        ".XXXXX. .XXXXX. ....XXX ..XXX.. ..XXX.. ..XXX.. .X...X. .XXXXX.",
        "..XXX.. ..XXX.. .....X. .XX.XX. .XX.XX. .XX.XX. ....XXX XXXXXXX",
        "...X... ...X... ....... .X...X. .X...X. X.....X .....X. ...X...",
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... ....... .......",
    }},
    // 🎅       🤶       ⛄       ☃       ❄       🎁       🔔       🕯
    {{
        "....... ....... ....... ....... ....... ....... ....... .......",
        "...XX.X ...XX.X ..XXX.. ..XXX.. ...X... .X...X. ...X... ...X...",
        "..XXXX. ..XXXX. XXXXXXX XXXXXXX .X.X.X. ..X.X.. ..XXX.. ..XXX..",
        "XXXXXXX XXXXXXX ..X.X.. ..X.X.. ..XXX.. XXXXXXX .XXXXX. ...X...",
        "X.X.X.X XX.X.XX ..XXX.. ..XXX.. XXXXXXX X..X..X .XXXXX. ..XXX..",
        "X.....X XX...XX .XXXXX. .XXXXX. ..XXX.. XXXXXXX .XXXXX. ..XXX..",
        "XXXXXXX XX.X.XX XXXXXXX XXXXXXX .X.X.X. X..X..X XXXXXXX ..XXX..",
        ".XXXXX. .X...X. XXXXXXX XXXXXXX ...X... XXXXXXX ...X... .XXXXX.",
        "..XXX.. ..XXX.. .XXXXX. .XXXXX. ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... ....... .......",
    }},
    // 🙂       😊       😀       😉       😘       🥰       🥂       🍾
    {{
        "....... ....... ....... ....... ....... ....... ....... .......",
        "..XXX.. ..XXX.. ..XXX.. ..XXX.. ..XXX.. X.XXX.X XXX.XXX X...X..",
        ".XXXXX. .XXXXX. .XXXXX. .XXXXX. .XXXXX. .XXXXX. XXX.XXX .X.X...",
        "XX.X.XX X.XXX.X XX.X.XX XX.X..X XX.X.XX X.XXX.X .X...X. ..XX...",
        "XXXXXXX XXXXXXX XXXXXXX XXXXXXX XXXXXXX XXXXXXX .X...X. ..XX...",
        "X.XXX.X X.XXX.X X.....X X.XXX.X XXX.XXX X.XXX.X .X...X. .XXXX..",
        ".X...X. .X...X. .X...X. .X...X. .XXXXX. .X...X. XXX.XXX .XXXX..",
        "..XXX.. ..XXX.. ..XXX.. ..XXX.. ..XXX.X ..XXX.. ....... .XXXX..",
        "....... ....... ....... ....... ....... ....... ....... .......",
        "....... ....... ....... ....... ....... ....... ....... .......",
    }},
    // 🎉       👋       🤗       🙏       👍       ◇
    {{
        "....... ....... ....... ....... ....... .......",
        "X.X..X. .X.X... ..XXX.. ...X... ..X.... .......",
        "....X.X .X.X.X. .XXXXX. ..XXX.. .XX.... ...X...",
        ".X.X... .X.X.X. XX.X.XX ..XXX.. .XX.... ..X.X..",
        "..XX..X XXXXXX. XXXXXXX .XXXXX. XXXXXX. .X...X.",
        ".XXX... XXXXXXX X.XXX.X .XXXXX. X.XXXX. X.....X",
        "XXXX... .XXXXX. XXX.XXX XXX.XXX X.XXXX. .X...X.",
        "XXXXX.. ..XXX.. XX...XX XX...XX X.XXX.. ..X.X..",
        "....... ....... ....... ....... ....... ...X...",
        "....... ....... ....... ....... ....... .......",
    }},
}};

static_assert(SheetIsWellFormed(PictographSheet, PictographCharacters.size()), "a band of pictographs is malformed");

// DrawnEmoji drops the last entry and NeutralPictograph returns it, so an emoji added after the
// diamond would be missing from the one and become the answer of the other. This check stops the
// build first.
static_assert(PictographCharacters.back() == NeutralPictographCharacter, "the neutral picture ends the sheet");

// The pack expands to one SheetRows call for each index from 0 to 29, in list order.
template <size_t... Index>
constexpr std::array<GlyphRows, sizeof...(Index)> AllRows(std::index_sequence<Index...>) {
  return {SheetRows(PictographSheet, Index)...};
}

constexpr std::array<GlyphRows, PictographCharacters.size()> PictographTable =
    AllRows(std::make_index_sequence<PictographCharacters.size()>());

}  // namespace

const GlyphRows* PictographRows(char32_t emoji) {
  const auto at = std::find(PictographCharacters.begin(), PictographCharacters.end(), emoji);
  // The diamond is in the list but is answered like an unknown character, so a caller gets it only
  // by asking for NeutralPictograph.
  if (at == PictographCharacters.end() || emoji == NeutralPictographCharacter) {
    return nullptr;
  }
  return &PictographTable[static_cast<size_t>(at - PictographCharacters.begin())];
}

// Views the first 29 of the 30 entries in place. The array has static storage, so the view stays
// valid, but no zero ends it.
std::u32string_view DrawnEmoji() {
  return std::u32string_view(PictographCharacters.data(), PictographCharacters.size() - 1);
}

const GlyphRows& NeutralPictograph() { return PictographTable.back(); }

}  // namespace velokin
