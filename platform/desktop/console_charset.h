// The bytes the terminal's locale gives each code page 437 character: its own
// encoding of the glyph where its character set has one, a plain ASCII
// drawing of the block graphics where it has not, and never a byte the
// locale leaves undefined.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "glyphs/code_page.h"

namespace velokin {

// The character set LC_CTYPE from the environment names ("UTF-8",
// "ISO-8859-1", "ANSI_X3.4-1968" for the C locale); the C locale's when the
// environment names a locale this machine does not have. The process locale
// is left as it was.
std::string LocaleCodeset();

// Whether codeset (as LocaleCodeset names it) has the character; false for a
// codeset unknown here.
bool CodesetHas(const std::string& codeset, char32_t character);

using ConsoleGlyphs = std::array<std::string, 256>;

// For every code of the page, what to write in codeset. Carriage return,
// line feed, bell and backspace stay controls; every other code is its
// character (or emoji), or failing that its closest plain letters, or its
// ASCII drawing for a block graphic, or failing those "?".
ConsoleGlyphs ConsoleGlyphsFor(const std::string& codeset, const CodePage& page = IntroCodePage());

}  // namespace velokin
