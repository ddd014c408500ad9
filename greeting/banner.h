// The farewell's block-letter banner for a greeting's name, in the half-block
// style of the built-in one: six rows of letters over the same two-row bar,
// with a row for the marks above the letters and one for those below them
// when the name has such marks.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velokin {

// The columns the letters may fill: those of the bar under them.
constexpr size_t BannerColumns = 70;

// Whether the banner has a block letter for the character: capitals and
// digits of Latin, Greek and Cyrillic and a few marks; small letters are
// drawn as their capitals.
bool BannerHasLetter(char32_t c);

// The columns the name takes: its letters with two blanks between them.
size_t BannerWidth(std::u32string_view name);

// The banner lines in code page 437, 73 cells each, for a name of banner
// letters that fits BannerColumns: the letters centred over the bar.
std::vector<std::string> BuildBanner(std::u32string_view name);

}  // namespace velokin
