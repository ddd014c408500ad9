// The link that carries a greeting: the page's address with the greeting's
// text in its fragment, so no server ever sees it and one copy of the page
// serves every greeting. The fragment is "g2" and, base64url-coded, the
// length of what follows, the text raw-deflated against the link's
// dictionary (link_dictionary.h) and a check of it all; it knows its own
// end and what spoiled it. Links of the first format ("g=" and the text
// raw-deflated, nothing else) still open.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "greeting/greeting_file.h"

namespace velokin {

// "#g2" and the coded text follow the base; a fragment the base already has
// is dropped.
std::string MakeGreetingLink(std::string_view text, std::string_view base);

// Whether a link may be made on base: an http: or https: address or a
// relative one, without blanks or control characters; never another
// scheme (javascript:, data:, file:), which would run or open something
// else when the link is followed.
bool IsLinkBase(std::string_view base);

// The page's address the build was given, else "index.html".
std::string DefaultLinkBase();

// What kept a link's greeting from arriving, told apart so the page can say
// it in its own words and the command line in one line.
enum class LinkDamage {
  None,
  CutShort,  // its end is missing
  Altered,   // characters were changed on its way
  Capitals,  // its letters were turned into capitals
  TooLong,   // it holds more than any greeting
  Later,     // of a format this build does not know
};

struct LinkText {
  bool present = false;  // the fragment carries a greeting
  std::string text;      // its text, when damage is None
  LinkDamage damage = LinkDamage::None;
  std::string error;  // one line: what is wrong with the link, else empty
};

// A 16 KiB greeting takes some 22,000 characters, three times that when
// percent-encoded, and room for blanks: this only spares the work of
// decoding a huge link; the inflater's own limit is the real guard.
constexpr size_t MaxLinkFragment = 96 * 1024;

// fragment is what follows the '#', as the page's location gives it.
LinkText ReadGreetingLink(std::string_view fragment);

// The greeting a whole link carries (its fragment, after the '#'; a bare
// fragment too), for velokin --open: refused with the same reasons the page
// gives, or "the link holds no greeting".
ReadGreeting OpenGreetingLink(std::string_view link);

// The damage's name for the page ("cut-short", ...): never the link's bytes.
std::string_view LinkDamageName(LinkDamage damage);

// How messages about a greeting from a link name it.
constexpr std::string_view LinkName = "the link";

}  // namespace velokin
