// The closest plain ASCII for text a terminal's character set cannot write:
// a letter without its marks (é as e), the letters that are no base and mark
// spelt out (ł as l, ß as ss), Greek and Cyrillic spelt in Latin letters (Ж
// as Zh), typed marks and emoji as the ASCII people write for them.
#pragma once

#include <string>
#include <string_view>

namespace velokin {

// ASCII for the text; empty when none of its characters has a plain form.
std::string PlainLetters(std::u32string_view text);

}  // namespace velokin
