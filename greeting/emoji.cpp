/*
 * Finds where an emoji begins in a text and reads its whole sequence as one cell. ReadEmoji takes
 * text[i] as a picture without checking, so EmojiStartsAt must hold there first. While reading it
 * counts the pictures joined together, and that count decides between the font's own glyph and the
 * neutral one.
 */
#include "greeting/emoji.h"

#include <algorithm>

#include "codec/unicode_tables.h"
#include "glyphs/pictographs.h"

namespace velokin {

namespace {

constexpr char32_t ZeroWidthJoiner = 0x200D;
constexpr char32_t Keycap = 0x20E3;
constexpr char32_t EmojiSelector = 0xFE0F;

bool RegionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

bool SkinTone(char32_t c) { return c >= 0x1F3FB && c <= 0x1F3FF; }

// A picture, or a part of one that came without it (a skin tone alone).
bool Pictograph(char32_t c) {
  // With the ranges sorted and apart, only the last one that begins at or before c can hold it, so
  // the search finds the one after and looks back.
  const auto range = std::upper_bound(PictographRanges.begin(), PictographRanges.end(), c,
                                      [](char32_t key, const CharacterRange& r) { return key < r.first; });
  const bool listed = range != PictographRanges.begin() && c <= std::prev(range)->last;
  return listed || RegionalIndicator(c) || SkinTone(c) || PictographRows(c) != nullptr;
}

// What changes an emoji's look without being a picture itself.
bool Part(char32_t c) {
  return c == 0xFE0E || c == EmojiSelector || SkinTone(c) || c == Keycap || (c >= 0xE0020 && c <= 0xE007F);
}

bool KeycapBase(char32_t c) { return (c >= '0' && c <= '9') || c == '#' || c == '*'; }

}  // namespace

bool KeycapStartsAt(std::u32string_view text, size_t i) {
  // The selector between base and cap is optional: '1' U+FE0F U+20E3 has its cap at i + 2, '1'
  // U+20E3 at i + 1.
  const size_t cap = i + 1 < text.size() && text[i + 1] == EmojiSelector ? i + 2 : i + 1;
  return KeycapBase(text[i]) && cap < text.size() && text[cap] == Keycap;
}

bool EmojiStartsAt(std::u32string_view text, size_t i) { return Pictograph(text[i]) || KeycapStartsAt(text, i); }

EmojiCell ReadEmoji(std::u32string_view text, size_t& i) {
  const size_t start = i;
  size_t pictures = 1;
  const bool flag = RegionalIndicator(text[i]);
  ++i;
  if (flag && i < text.size() && RegionalIndicator(text[i])) {
    ++i;
    ++pictures;
  }
  for (;;) {
    while (i < text.size() && Part(text[i])) {
      ++i;
    }
    // A joiner is taken only together with a picture after it; otherwise it stays unread at
    // text[i].
    if (i + 1 < text.size() && text[i] == ZeroWidthJoiner && Pictograph(text[i + 1])) {
      i += 2;
      ++pictures;
      continue;
    }
    break;
  }
  // A flag's letter pair counts as two pictures, so it gets the neutral glyph.
  const GlyphRows* drawn = pictures == 1 ? PictographRows(text[start]) : nullptr;
  return {std::u32string(text.substr(start, i - start)), drawn != nullptr ? drawn : &NeutralPictograph()};
}

}  // namespace velokin
