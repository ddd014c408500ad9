// A word of the command line as an error message may show it: in single
// quotes, on one line, harmless to the terminal and of a sensible length,
// whatever bytes it holds.
#pragma once

#include <string>
#include <string_view>

namespace velokin {

// At most this many characters of the word are shown; a longer one is cut
// and ends in "...".
constexpr size_t QuotedArgumentLength = 60;

// Control characters (C0, DEL, C1) and bytes that are no UTF-8 are written
// as \xNN, a backslash and a single quote with a backslash before them;
// printable characters, UTF-8 ones too, as they are.
std::string QuotedArgument(std::string_view word);

}  // namespace velokin
