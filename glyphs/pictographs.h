// Small pictures of the font's size for the emoji greetings use most, drawn
// in the text's one colour as the intro draws its own stars and snow.
#pragma once

#include <string_view>

#include "glyphs/glyph_sheet.h"

namespace velokin {

// The picture for an emoji, without its variation selector or skin tone;
// nullptr for one not drawn here.
const GlyphRows* PictographRows(char32_t emoji);

// The emoji drawn as themselves, in the order of the sheet.
std::u32string_view DrawnEmoji();

// The character of that picture (a white diamond), for a host that shows
// text in a font of its own.
constexpr char32_t NeutralPictographCharacter = 0x25C7;

// The one picture every other emoji is drawn with: a small diamond, which
// says "a picture was here" without claiming which.
const GlyphRows& NeutralPictograph();

}  // namespace velokin
