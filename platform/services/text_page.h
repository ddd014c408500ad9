// The 80x25 colour text screen of the farewell and of the reports, kept as
// character cells for the page to draw: code page 437 codes and attributes.
// Writing wraps at the right edge and scrolls at the bottom, like the BIOS
// teletype output the console stood on.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace velokin {

constexpr int TextColumns = 80;
constexpr int TextRows = 25;
constexpr uint8_t TextModeAttribute = 0x07;  // light grey on black

struct TextCell {
  uint8_t character;
  uint8_t attribute;
};

class TextPage {
 public:
  TextPage() { Clear(); }

  // Blank cells in the standard colours, cursor at the top left.
  void Clear();
  // "\r" returns to column 0, "\n" moves down and to column 0 (the terminal's
  // line end); every other code is a glyph.
  void Write(std::string_view cp437, uint8_t attribute);

  const TextCell& At(int column, int row) const { return cells_[static_cast<size_t>(row * TextColumns + column)]; }
  int CursorColumn() const { return column_; }
  int CursorRow() const { return row_; }

 private:
  void LineFeed();

  std::array<TextCell, TextColumns * TextRows> cells_{};
  int column_ = 0;
  int row_ = 0;
};

}  // namespace velokin
