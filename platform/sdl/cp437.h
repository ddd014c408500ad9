// Code page 437, the character set of the console and of every text in the
// program, and its place in Unicode.
#pragma once

#include <cstdint>
#include <optional>

namespace velokin {

// The glyph the adapter shows for a code: the control codes 1..31 and 127
// are pictures (smileys, arrows, the house), 0 is blank.
char32_t Cp437ToUnicode(uint8_t code);

// The code that shows this character, among the codes 32..255 (those a key
// can type); none when code page 437 lacks it.
std::optional<uint8_t> UnicodeToCp437(char32_t character);

}  // namespace velokin
