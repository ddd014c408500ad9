/*
 * Packs a greeting's text into the fragment of a page address and reads it back, telling apart the
 * ways a link gets spoiled. MakeGreetingLink deflates the text, sets a length before it and a CRC
 * after it, and codes the whole behind the mark. ReadGreetingLink undoes the percent-encoding,
 * lets the mark choose ReadFirstFormat or ReadPayload, and a payload that holds up ends in
 * Unpacked, which turns the inflater's outcome into a LinkText. A result that is not present means
 * the fragment is no greeting link at all; one with damage was a greeting link that cannot be
 * opened. OpenGreetingLink hands the recovered text on to ParseGreeting.
 */
#include "greeting/greeting_link.h"

#include <array>
#include <cctype>
#include <cstdint>

#include "codec/checksums.h"
#include "codec/deflate.h"
#include "greeting/link_dictionary.h"
#include "greeting/link_fragment.h"

namespace velokin {

namespace {

constexpr std::string_view FirstMark = "g=";
constexpr std::string_view Mark = "g2";
constexpr size_t CheckBytes = 3;
// A stored block of the largest greeting, its length and its check.
constexpr size_t MaxPayload = MaxGreetingBytes + 5 + CheckBytes;
// The factor 3 is for a link whose every character arrives as %XX, the added 3 for the longest
// length ReadPayload accepts. With 16 KiB of greeting, 16,395 bytes take 21,860 characters, three
// times that is 65,580, and 98,304 are allowed.
static_assert(MaxLinkFragment >= 3 * Base64UrlLength(MaxPayload + 3), "a link must have room for any greeting");

// Seven bits to a byte, lowest first, the high bit set while more follow: 300 becomes AC 02. Zero
// still gives one byte, as the loop tests at its end.
std::string Varint(size_t value) {
  std::string out;
  do {
    const uint8_t low = static_cast<uint8_t>(value & 0x7F);
    value >>= 7;
    out += static_cast<char>(value != 0 ? (low | 0x80) : low);
  } while (value != 0);
  return out;
}

// The CRC-32's low three bytes, least significant first.
std::string Check(std::string_view bytes) {
  const uint32_t crc = Crc32(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  return std::string{static_cast<char>(crc & 0xFF), static_cast<char>((crc >> 8) & 0xFF),
                     static_cast<char>((crc >> 16) & 0xFF)};
}

// Indexed by LinkDamage, so the order must follow the enum's; the first entry stands for None.
const std::array<const char*, 6> Errors = {
    "",
    "the link is cut short: its end is missing",
    "the link was changed on its way: its check does not match",
    "the link was changed on its way: its letters were turned into capitals",
    "the link's greeting is over 16 KiB",
    "the link is of a later format than this version of velokin reads",
};

LinkText Damaged(LinkDamage damage) {
  LinkText link;
  link.present = true;
  link.damage = damage;
  link.error = Errors[static_cast<size_t>(damage)];
  return link;
}

LinkText Unpacked(Inflated text) {
  if (text.end == InflateEnd::TooLong) {
    return Damaged(LinkDamage::TooLong);
  }
  if (text.end == InflateEnd::Cut) {
    return Damaged(LinkDamage::CutShort);
  }
  if (text.end != InflateEnd::Done) {
    return Damaged(LinkDamage::Altered);
  }
  LinkText link;
  link.present = true;
  link.text = std::move(text.data);
  return link;
}

// The first format had no check: what its stream says is all there is.
LinkText ReadFirstFormat(const LinkCharacters& taken) {
  return Unpacked(Inflate(FromBase64Url(taken.characters), MaxGreetingBytes));
}

LinkText ReadPayload(const LinkCharacters& taken) {
  const std::string bytes = FromBase64Url(taken.characters);
  size_t length = 0;
  size_t header = 0;
  // Reads what Varint wrote. A third byte that still asks for more is refused, so the shift stops
  // at 14 and the length stays below 2^21.
  for (int shift = 0;; shift += 7) {
    if (header >= bytes.size()) {
      return Damaged(LinkDamage::CutShort);
    }
    const uint8_t byte = static_cast<uint8_t>(bytes[header++]);
    length |= static_cast<size_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) {
      break;
    }
    if (shift >= 14) {
      return Damaged(LinkDamage::Altered);
    }
  }
  // The length counts the check too, so 3 or less would leave no stream to inflate.
  if (length <= CheckBytes || length > MaxPayload) {
    return Damaged(LinkDamage::Altered);
  }
  // Comparing characters with the announced length tells a missing end from a changed middle
  // before the check is tried. Ten bytes need 14 characters, and those decode to ten whole bytes,
  // so the substr below gets its full length.
  const size_t needed = Base64UrlLength(header + length);
  if (taken.characters.size() < needed) {
    return Damaged(LinkDamage::CutShort);
  }
  // Whatever follows the announced length is dropped, so words run on to the link's end do no
  // harm.
  const std::string_view whole = std::string_view(bytes).substr(0, header + length);
  const std::string_view checked = whole.substr(0, whole.size() - CheckBytes);
  // The check covers the length bytes as well as the stream. Without a blank, beforeBlank is npos
  // and a mismatch counts as Altered.
  if (Check(checked) != whole.substr(checked.size())) {
    // A blank before the end with other words after it: the link itself
    // ended at the blank.
    return Damaged(taken.beforeBlank < needed ? LinkDamage::CutShort : LinkDamage::Altered);
  }
  return Unpacked(Inflate(checked.substr(header), MaxGreetingBytes, LinkDictionary));
}

// Of the letters of a link's code about half are small: a long stretch of
// none is capitals that something made of them.
bool AllCapitals(std::string_view characters) {
  // With half the letters small, 16 capitals in a row come by chance once in 65,536 codes. Digits,
  // '-' and '_' are not counted, as capitalising leaves them alone.
  constexpr size_t EnoughLetters = 16;
  size_t capitals = 0;
  for (const char c : characters) {
    if (c >= 'a' && c <= 'z') {
      return false;
    }
    capitals += c >= 'A' && c <= 'Z' ? 1 : 0;
  }
  return capitals >= EnoughLetters;
}

}  // namespace

std::string MakeGreetingLink(std::string_view text, std::string_view base) {
  const std::string stream = Deflate(text, LinkDictionary);
  // The length must count the check that is added only afterwards, because ReadPayload takes both
  // as one piece.
  std::string payload = Varint(stream.size() + CheckBytes) + stream;
  payload += Check(payload);
  return std::string(base.substr(0, base.find('#'))) + "#" + std::string(Mark) + Base64Url(payload);
}

bool IsLinkBase(std::string_view base) {
  for (const char c : base) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8
    // letters would be refused as control characters.
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) {
      return false;
    }
  }
  const size_t colon = base.find(':');
  // A colon after the first '/', '?' or '#' is no scheme's: "docs/a:b" is relative. With none of
  // the three the search gives npos, so any colon ends a scheme, and "localhost:8080" is refused.
  if (colon == std::string_view::npos || colon > base.find_first_of("/?#")) {
    return true;
  }
  std::string scheme(base.substr(0, colon));
  for (char& c : scheme) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return scheme == "http" || scheme == "https";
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
  if (fragment.size() > MaxLinkFragment) {
    // Eight characters are enough to see the mark's first letter, even encoded twice (%2567),
    // without decoding the rest. Only a fragment that starts like a greeting link is reported as
    // too long.
    const std::string head = PercentDecoded(fragment.substr(0, 8));
    return head.size() >= 2 && std::tolower(static_cast<unsigned char>(head[0])) == 'g' ? Damaged(LinkDamage::TooLong)
                                                                                        : LinkText();
  }
  const std::string decoded = PercentDecoded(fragment);
  const std::string_view rest = decoded;
  const size_t start = rest.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos || rest.size() < start + 2 ||
      std::tolower(static_cast<unsigned char>(rest[start])) != 'g') {
    return LinkText();
  }
  const char second = rest[start + 1];
  // A capital G is no reason to stop: the rest is still read, and this only helps to name the
  // damage if there is any.
  const bool capitals = rest[start] == 'G';
  LinkText link;
  const LinkCharacters taken = TakeLinkCharacters(rest.substr(start + 2));
  if (second == FirstMark[1]) {
    link = ReadFirstFormat(taken);
  } else if (second == Mark[1]) {
    link = ReadPayload(taken);
  } else if (second >= '3' && second <= '9') {
    return Damaged(LinkDamage::Later);
  } else {
    return LinkText();
  }
  // Capitals explain a cut, a failed check or a bad stream better than those do themselves, so
  // they replace the reason. A link that reads well opens even with a capital G.
  if (link.damage != LinkDamage::None && (capitals || AllCapitals(taken.characters))) {
    return Damaged(LinkDamage::Capitals);
  }
  return link;
}

ReadGreeting OpenGreetingLink(std::string_view link) {
  const size_t hash = link.find('#');
  const LinkText read = ReadGreetingLink(hash == std::string_view::npos ? link : link.substr(hash + 1));
  if (!read.present || read.damage != LinkDamage::None) {
    ReadGreeting refused;
    refused.error = read.present ? read.error : "the link holds no greeting";
    return refused;
  }
  return ParseGreeting(read.text, LinkName);
}

std::string_view LinkDamageName(LinkDamage damage) {
  // In the enum's order, like Errors.
  constexpr std::array<std::string_view, 6> Names = {"", "cut-short", "altered", "capitals", "too-long", "later"};
  return Names[static_cast<size_t>(damage)];
}

}  // namespace velokin
