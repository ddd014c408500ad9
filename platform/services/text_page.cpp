/*
 * Text goes into a flat array, row after row, at a cursor that each write leaves inside the page.
 */
#include "platform/services/text_page.h"

#include <algorithm>

namespace velokin {

void TextPage::Clear() {
  cells_.fill(TextCell{' ', TextModeAttribute});
  column_ = 0;
  row_ = 0;
}

void TextPage::LineFeed() {
  column_ = 0;
  if (row_ + 1 < TextRows) {
    ++row_;
    return;
  }
  // At the bottom the cursor stays on row 24 and the rows move up instead, losing the top one.
  std::copy(cells_.begin() + TextColumns, cells_.end(), cells_.begin());
  std::fill(cells_.end() - TextColumns, cells_.end(), TextCell{' ', TextModeAttribute});
}

void TextPage::Write(std::string_view cp437, uint8_t attribute) {
  for (char c : cp437) {
    if (c == '\r') {
      column_ = 0;
    } else if (c == '\n') {
      LineFeed();
    } else {
      cells_[static_cast<size_t>(row_ * TextColumns + column_)] = TextCell{static_cast<uint8_t>(c), attribute};
      // Wrapping happens as soon as column 79 is filled, so 80 characters and then "\n" leave an
      // empty row.
      if (++column_ == TextColumns) {
        LineFeed();
      }
    }
  }
}

}  // namespace velokin
