// The link that carries a greeting: the page's address with the greeting's
// text in its fragment, raw-deflated and base64url-coded, so no server ever
// sees it and one copy of the page serves every greeting.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velokin {

// "#g=" and the coded text follow the base; a fragment the base already has
// is dropped.
std::string MakeGreetingLink(std::string_view text, std::string_view base);

// The page's address the build was given, else "index.html".
std::string DefaultLinkBase();

struct LinkText {
  bool present = false;  // the fragment carries a greeting
  std::string text;      // its text, when error is empty
  std::string error;     // one line: what is wrong with the link
};

// Fixed codes grow text by an eighth at most, base64 by a third: twice the
// greeting's limit is room for any greeting, and the inflater's own limit
// is the real guard; this one only spares the work of decoding a huge link.
constexpr size_t MaxLinkFragment = 2 * 16 * 1024 + 2;

// fragment is what follows the '#', as the page's location gives it.
LinkText ReadGreetingLink(std::string_view fragment);

// How messages about a greeting from a link name it.
constexpr std::string_view LinkName = "the link";

}  // namespace velokin
