/*
 * Turns bytes into base64url characters and back, and recovers those characters from a fragment
 * that was altered on its way. Reading runs in a fixed order: PercentDecoded first, then
 * TakeLinkCharacters, and its result alone goes to FromBase64Url, which does not test its input.
 */
#include "greeting/link_fragment.h"

#include <cstdint>

namespace velokin {

namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::string_view Blanks = " \t\r\n\f\v";
constexpr int MostEncodings = 3;

int HexValue(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

std::string DecodeOnce(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Both digits must lie inside the text, so a triple cut off at the end stays as written.
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::string PercentDecoded(std::string_view text) {
  std::string out(text);
  for (int round = 0; round < MostEncodings && out.find('%') != std::string::npos; ++round) {
    std::string next = DecodeOnce(out);
    // A '%' that starts no triple would never go away, so a round that changes nothing ends the
    // loop. "%253D" takes two rounds: "%3D", then "=".
    if (next == out) {
      break;
    }
    out = std::move(next);
  }
  return out;
}

LinkCharacters TakeLinkCharacters(std::string_view text) {
  LinkCharacters taken;
  for (const char c : text) {
    if (Blanks.find(c) != std::string_view::npos) {
      if (taken.beforeBlank == std::string::npos) {
        taken.beforeBlank = taken.characters.size();
      }
    } else if (Alphabet.find(c) != std::string_view::npos) {
      taken.characters += c;
    } else {
      break;
    }
  }
  return taken;
}

std::string Base64Url(std::string_view bytes) {
  std::string out;
  uint32_t buffer = 0;
  int bits = 0;
  for (const char c : bytes) {
    // Old bits run off the top of the unsigned buffer; at most 13 are still wanted.
    buffer = (buffer << 8) | static_cast<uint8_t>(c);
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      out += Alphabet[(buffer >> bits) & 0x3Fu];
    }
  }
  // The last bits are filled up with zeros on the right: the byte FF gives "_w", and reading that
  // back drops the four zeros.
  if (bits > 0) {
    out += Alphabet[(buffer << (6 - bits)) & 0x3Fu];
  }
  return out;
}

std::string FromBase64Url(std::string_view characters) {
  std::string out;
  uint32_t buffer = 0;
  int bits = 0;
  for (const char c : characters) {
    // A character outside Alphabet would give npos here and set all the low bits.
    buffer = (buffer << 6) | static_cast<uint32_t>(Alphabet.find(c));
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((buffer >> bits) & 0xFFu);
    }
  }
  return out;
}

}  // namespace velokin
