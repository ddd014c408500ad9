// Glyphs drawn in the source as they look, eight to a band: 'X' is a pixel,
// '.' none, a space between glyphs. Capitals, digits and tall small letters
// stand in rows 1-7, the other small letters in rows 3-7, descenders reach
// rows 8 and 9. The scroller never shows row 0.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace velokin {

constexpr int GlyphRowCount = 10;
constexpr int16_t FontGlyphWidthPx = 7;

// Rows 0..9 top to bottom; bit k = column k from the left, bit 7 never drawn.
using GlyphRows = std::array<uint8_t, GlyphRowCount>;

constexpr int GlyphsPerBand = 8;
constexpr size_t BandFieldChars = 8;  // seven columns and a separating space

using FontBand = std::array<std::string_view, GlyphRowCount>;

template <size_t Bands>
constexpr bool SheetIsWellFormed(const std::array<FontBand, Bands>& sheet, size_t glyphCount) {
  if ((glyphCount + GlyphsPerBand - 1) / GlyphsPerBand != Bands) {
    return false;
  }
  for (size_t band = 0; band < Bands; ++band) {
    const size_t glyphs = band + 1 < Bands ? GlyphsPerBand : glyphCount - band * GlyphsPerBand;
    for (const std::string_view line : sheet[band]) {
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

constexpr uint8_t RowBits(std::string_view pattern) {
  uint8_t bits = 0;
  for (int k = 0; k < FontGlyphWidthPx; ++k) {
    if (pattern[k] == 'X') {
      bits |= static_cast<uint8_t>(1u << k);
    }
  }
  return bits;
}

// The rows of glyph `entry` (counted from 0 across the bands).
template <size_t Bands>
constexpr GlyphRows SheetRows(const std::array<FontBand, Bands>& sheet, size_t entry) {
  GlyphRows rows{};
  const FontBand& band = sheet[entry / GlyphsPerBand];
  const size_t column = (entry % GlyphsPerBand) * BandFieldChars;
  for (int row = 0; row < GlyphRowCount; ++row) {
    rows[row] = RowBits(band[row].substr(column, FontGlyphWidthPx));
  }
  return rows;
}

}  // namespace velokin
