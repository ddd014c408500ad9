#include "greeting/greeting_codes.h"

#include <array>

#include "codec/cp437.h"

namespace velokin {

namespace {

constexpr bool Reserved(unsigned code) {
  return code == 0x00 || code == 0x07 || code == 0x08 || code == 0x0A || code == 0x0D ||
         (code >= 0x20 && code < 0x7F) || code == 0xDB || code == 0xDC || code == 0xDF;
}

// The free codes in the order they are given: code page 437's lines, shades
// and mathematics first, then its pictures and its letters last, so that a
// letter it has mostly finds its own code still free.
constexpr std::array<uint8_t, GreetingCodeCount> FreeCodes() {
  std::array<uint8_t, GreetingCodeCount> codes{};
  size_t n = 0;
  const unsigned ranges[][2] = {{0xB0, 0xFF}, {0x01, 0x1F}, {0x7F, 0x7F}, {0x80, 0xAF}};
  for (const auto& range : ranges) {
    for (unsigned code = range[0]; code <= range[1]; ++code) {
      if (!Reserved(code)) {
        codes[n++] = static_cast<uint8_t>(code);
      }
    }
  }
  return codes;
}

constexpr std::array<uint8_t, GreetingCodeCount> FreeOrder = FreeCodes();
static_assert(FreeOrder[GreetingCodeCount - 1] == 0xAF, "the free codes are not counted right");

}  // namespace

GreetingCodes::GreetingCodes() : page_(std::make_shared<CodePage>(IntroCodePage())) {}

std::optional<uint8_t> GreetingCodes::CodeFor(const GreetingCell& cell) {
  if (const auto known = given_.find(cell.text); known != given_.end()) {
    return known->second;
  }
  std::optional<uint8_t> code;
  const char32_t first = cell.text[0];
  if (cell.text.size() == 1 && first >= 0x20 && first < 0x7F) {
    code = static_cast<uint8_t>(first);
  } else if (const std::optional<uint8_t> own = cell.text.size() == 1 ? UnicodeToCp437(first) : std::nullopt;
             own && !Reserved(*own) && !taken_[*own]) {
    code = own;
  } else {
    while (nextFree_ < FreeOrder.size() && taken_[FreeOrder[nextFree_]]) {
      ++nextFree_;
    }
    if (nextFree_ == FreeOrder.size()) {
      return std::nullopt;
    }
    code = FreeOrder[nextFree_];
  }
  taken_[*code] = true;
  given_.emplace(cell.text, *code);
  page_->texts[*code] = cell.text;
  page_->glyphs[*code] = cell.glyph;
  return code;
}

}  // namespace velokin
