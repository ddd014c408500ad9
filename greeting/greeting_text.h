// One line of a greeting as the intro draws it: UTF-8 decoded strictly, put
// in its composed form, the invisible characters dropped and the other
// spaces made plain ones, the typographic marks that phones and word
// processors put in folded to their plain forms, each emoji taken whole, and
// each character given the glyph it is drawn with.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "glyphs/glyph_sheet.h"

namespace velokin {

struct TextProblem {
  size_t column;  // counted in characters from 1
  std::string what;
};

// One character cell of the line.
struct GreetingCell {
  std::u32string text;     // the character, or an emoji's whole sequence as written
  const GlyphRows* glyph;  // nullptr for the space
  size_t column;           // of the character it came from, counted from 1
};

struct GreetingText {
  std::vector<GreetingCell> cells;
  std::optional<TextProblem> problem;  // the first character the line cannot have
};

// Which characters a line may hold: those the scroller's font draws (and
// emoji), or those the farewell's banner has a block letter for.
enum class Drawn { ByTheFont, ByTheBanner };

GreetingText ReadGreetingText(std::string_view utf8, Drawn drawn);

}  // namespace velokin
