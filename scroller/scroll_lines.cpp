/*
 * Supplies the scroller's lines from either the caller's own list or the built-in table, with an
 * empty own list meaning the built-in one.
 */
#include "scroller/scroll_lines.h"

#include <stdexcept>
#include <utility>

#include "scroller/text_table.h"

namespace velokin {

ScrollLines::ScrollLines(std::vector<std::string> lines, std::shared_ptr<const CodePage> page)
    : own_(std::move(lines)), page_(std::move(page)) {
  // An empty list must be refused, as it would read as built-in.
  if (own_.empty() || own_.size() > MaxScrollLines) {
    throw std::invalid_argument("a scroll text holds 1 to 255 lines");
  }
  for (const std::string& line : own_) {
    if (line.size() > ScrollLineMaxChars) {
      throw std::invalid_argument("a scroll line is too long for the band");
    }
  }
}

uint8_t ScrollLines::LineCount() const { return BuiltIn() ? ScrollText.lineCount : static_cast<uint8_t>(own_.size()); }

// The view of an own line points into own_, so it must not outlive this object.
std::string_view ScrollLines::Line(uint8_t number) const {
  return BuiltIn() ? ScrollText.Line(number) : std::string_view(own_[number - 1]);
}

}  // namespace velokin
