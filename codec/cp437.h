// Code page 437, the character set of the console and of every text in the
// program, and its place in Unicode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velokin {

// The glyph the adapter shows for a code: the control codes 1..31 and 127
// are pictures (smileys, arrows, the house), 0 is blank.
char32_t Cp437ToUnicode(uint8_t code);

// The code that shows this character, among the codes 32..255 (those a key
// can type); none when code page 437 lacks it.
std::optional<uint8_t> UnicodeToCp437(char32_t character);

// Decodes one UTF-8 sequence at text[i] and advances i past it. Strict: an
// overlong form, a surrogate, anything past U+10FFFF or a cut sequence is
// malformed, and gives false with i where it was.
bool NextCodePoint(std::string_view text, size_t& i, char32_t& out);

// Appends the UTF-8 sequence of a character (below U+110000).
void AppendUtf8(std::string& out, char32_t c);

// The code page 437 characters of typed text; characters it lacks are left
// out, as are control characters.
std::string TranslateText(std::string_view utf8);

}  // namespace velokin
