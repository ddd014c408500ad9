#include "greeting/greeting_link.h"

#include <array>
#include <cstdint>

#include "codec/deflate.h"
#include "greeting/greeting_file.h"

namespace velokin {

namespace {

constexpr std::string_view Marker = "g=";
constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
static_assert(MaxLinkFragment >= 2 * MaxGreetingBytes, "a link must have room for any greeting");

std::string Base64Url(std::string_view bytes) {
  std::string out;
  uint32_t buffer = 0;
  int bits = 0;
  for (const char c : bytes) {
    buffer = (buffer << 8) | static_cast<uint8_t>(c);
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      out += Alphabet[(buffer >> bits) & 0x3Fu];
    }
  }
  if (bits > 0) {
    out += Alphabet[(buffer << (6 - bits)) & 0x3Fu];
  }
  return out;
}

std::optional<std::string> FromBase64Url(std::string_view text) {
  std::string out;
  uint32_t buffer = 0;
  int bits = 0;
  for (const char c : text) {
    const size_t value = Alphabet.find(c);
    if (value == std::string_view::npos) {
      return std::nullopt;
    }
    buffer = (buffer << 6) | static_cast<uint32_t>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((buffer >> bits) & 0xFFu);
    }
  }
  // What is left must be the zero padding of the last byte.
  if (bits >= 6 || (buffer & ((1u << bits) - 1)) != 0) {
    return std::nullopt;
  }
  return out;
}

}  // namespace

std::string MakeGreetingLink(std::string_view text, std::string_view base) {
  return std::string(base.substr(0, base.find('#'))) + "#" + std::string(Marker) + Base64Url(Deflate(text));
}

std::string DefaultLinkBase() {
#ifdef VELOKIN_PAGE_URL
  if (std::string_view(VELOKIN_PAGE_URL).size() > 0) {
    return VELOKIN_PAGE_URL;
  }
#endif
  return "index.html";
}

LinkText ReadGreetingLink(std::string_view fragment) {
  LinkText link;
  if (fragment.substr(0, Marker.size()) != Marker) {
    return link;
  }
  link.present = true;
  if (fragment.size() > MaxLinkFragment) {
    link.error = "the link is too long to hold a greeting";
    return link;
  }
  const std::optional<std::string> bytes = FromBase64Url(fragment.substr(Marker.size()));
  if (!bytes) {
    link.error = "the link is damaged: it has characters a greeting's link never has";
    return link;
  }
  Inflated text = Inflate(*bytes, MaxGreetingBytes);
  if (text.end == InflateEnd::TooLong) {
    link.error = "the link's greeting is over 16 KiB";
  } else if (text.end == InflateEnd::Broken) {
    link.error = "the link is damaged: its greeting cannot be unpacked";
  } else {
    link.text = std::move(text.data);
  }
  return link;
}

}  // namespace velokin
