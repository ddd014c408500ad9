// The characters of a link's fragment as the way left them: mail, chat and
// browsers percent-encode it, wrap it, break it into lines and add to its
// end. These undo what can be undone, so the link's format sees only its
// own characters.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velokin {

// %XX decoded, again while that leaves more (a fragment encoded twice); a
// '%' that starts no such triple stays as it is.
std::string PercentDecoded(std::string_view text);

// The base64url characters from the start, whitespace between them
// skipped, up to the first other character.
struct LinkCharacters {
  std::string characters;
  size_t beforeBlank = std::string::npos;  // how many came before the first blank skipped
};
LinkCharacters TakeLinkCharacters(std::string_view text);

// base64url (RFC 4648, 5) without padding.
std::string Base64Url(std::string_view bytes);
// The bytes of characters from TakeLinkCharacters; bits that make no
// whole byte at the end are dropped.
std::string FromBase64Url(std::string_view characters);
// How many characters the first count bytes take.
constexpr size_t Base64UrlLength(size_t count) { return (count * 8 + 5) / 6; }

}  // namespace velokin
