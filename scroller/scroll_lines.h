// The lines the scroller shows one after another: the built-in scroll text,
// or a greeting's own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velokin {

constexpr size_t MaxScrollLines = 255;

class ScrollLines {
 public:
  // The built-in scroll text.
  ScrollLines() = default;
  // 1 to 255 lines of code page 437, each within the scroller's 34 cells; a
  // blank line is a pause.
  explicit ScrollLines(std::vector<std::string> lines);

  uint8_t LineCount() const;
  // Lines are numbered from 1 to LineCount().
  std::string_view Line(uint8_t number) const;
  bool BuiltIn() const { return own_.empty(); }

 private:
  std::vector<std::string> own_;
};

}  // namespace velokin
