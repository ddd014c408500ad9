// Emoji as people put them in: a pictograph with the parts that change how it
// shows (variation selector, skin tone, keycap, tags), or several joined into
// one picture (zero-width joiner, flags' letter pairs). Each is one cell.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "glyphs/glyph_sheet.h"

namespace velokin {

struct EmojiCell {
  std::u32string text;     // the whole sequence as written
  const GlyphRows* glyph;  // its pictograph, or the neutral one
};

// Whether an emoji begins at text[i].
bool EmojiStartsAt(std::u32string_view text, size_t i);

// Whether a keycap begins there: a digit, '#' or '*' that is a picture only
// with the cap after it.
bool KeycapStartsAt(std::u32string_view text, size_t i);

// The emoji that begins at text[i]; i moves past it. A single pictograph the
// font draws is drawn as itself, whatever skin tone or selector it has; any
// other, and any joined sequence, as the neutral pictograph.
EmojiCell ReadEmoji(std::u32string_view text, size_t& i);

}  // namespace velokin
