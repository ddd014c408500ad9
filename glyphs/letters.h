// The scroller's font for a greeting's words: the letters of every European
// language written in Latin, Greek or Cyrillic script, capitals and small,
// and the marks people type, in the style of the intro's own glyphs.
#pragma once

#include <vector>

#include "glyphs/glyph_sheet.h"

namespace velokin {

struct LetterGlyph {
  char32_t character;
  GlyphRows rows;
};

// Every character the font draws, in the order of their code points: the
// intro's own glyphs for ASCII, letters drawn whole, letters composed of a
// base and a mark, and the Greek and Cyrillic letters that look like Latin
// ones drawn as those.
const std::vector<LetterGlyph>& Letters();

// The letter a Greek or Cyrillic one is drawn as, for those of the same
// shape: a Latin one (Greek capital alpha, Cyrillic small o), or the Greek
// twin of a Cyrillic capital (ge, pe, ef); any other character as it is.
char32_t LatinShapeOf(char32_t c);

// The rows a character is drawn with; nullptr where the font has none (the
// space included).
const GlyphRows* LetterRows(char32_t c);

}  // namespace velokin
