// The preset dictionary of the greeting's link: words greetings are made
// of, which a link's matches reach back into instead of spelling them out.
// Part of the link's format: a link made with it opens only with the very
// same bytes, so it never changes; a new dictionary needs a new format mark.
#pragma once

#include <string_view>

namespace velokin {

extern const std::string_view LinkDictionary;

}  // namespace velokin
