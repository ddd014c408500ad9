// The farewell's block-letter banner for a greeting's name, in the half-block
// style of the built-in one: six rows of letters over the same two-row bar.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velokin {

// The columns the letters may fill: those of the bar under them.
constexpr size_t BannerColumns = 70;

// Whether the banner has a block letter for the character (code page 437);
// small letters are drawn as capitals.
bool BannerHasLetter(char c);

// The columns the name takes: its letters with two blanks between them.
size_t BannerWidth(std::string_view name);

// The eight banner lines, 73 cells each, for a name of banner letters that
// fits BannerColumns: the letters centred over the bar.
std::vector<std::string> BuildBanner(std::string_view name);

}  // namespace velokin
