// Text as keyboards give it, in the one form the font is looked up in: a
// letter typed as its base and a combining mark becomes the composed letter.
#pragma once

#include <string>
#include <string_view>

namespace velokin {

// The canonical composed form (NFC) for Latin, Greek and Cyrillic text: the
// compatibility singletons replaced, marks decomposed, put in canonical
// order and composed again where a composed character exists. Characters of
// other scripts pass as they are.
std::u32string ComposedForm(std::u32string_view text);

// The canonical combining class of a character; 0 for every starter.
int CombiningClassOf(char32_t c);

}  // namespace velokin
