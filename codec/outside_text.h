// Text from outside the program (a file's name, a greeting's key or section,
// an argument) as a message shows it, on a terminal or on the page: in
// single quotes, on one line, of a sensible length, and harmless whatever it
// holds, so a file someone sends can neither write to the terminal of whoever
// opens it nor turn a message around.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velokin {

// At most this many characters are shown; a longer text is cut and its
// closing quote followed by "...".
constexpr size_t OutsideTextLength = 60;

// False for the characters that would not show as themselves: controls
// (C0, DEL, C1), format characters (the bidi marks and overrides, the tag
// characters), combining marks, spaces other than U+0020, surrogates and
// private use.
bool ShowsAsItself(char32_t c);

// A character as a message names it: itself in quotes where it shows, else
// U+XXXX.
std::string NameOfCharacter(char32_t c);

// The text in single quotes: a character that does not show as <U+XXXX>, a
// byte that is no UTF-8 as \xNN, a backslash and a quote with a backslash
// before them, everything else as it is. A NUL is a character like any
// other, so the message goes on past it.
std::string OutsideText(std::string_view text, size_t length = OutsideTextLength);

// The same for the name that starts a line ("NAME: why", "NAME:LINE:COLUMN:
// why"): as it is when every character shows as itself and it is not too
// long, else quoted as above.
std::string OutsideName(std::string_view text, size_t length = OutsideTextLength);

}  // namespace velokin
