// The lines the scroller shows at the bottom of the picture, one at a time.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace velokin {

constexpr uint8_t ScrollLineCount = 67;
// One cell short of the scroller's 35, so centring never cuts a line.
constexpr size_t ScrollLineMaxChars = 34;

struct ScrollTextTable {
  uint8_t lineCount;                                    // 67
  std::array<std::string_view, ScrollLineCount> lines;  // code page 437; a blank line is one space

  // Lines are numbered from 1 to lineCount.
  constexpr std::string_view Line(uint8_t number) const { return lines[number - 1]; }
};

extern const ScrollTextTable ScrollText;

}  // namespace velokin
