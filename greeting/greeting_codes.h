// A greeting's own 8-bit codes. The scroller and the console read one byte
// a character, and the intro's own texts keep code page 437; a greeting's
// characters are given codes as they first appear: ASCII its own, a letter
// of code page 437 its code there where that is free, any other the next
// free code. The codes the console keeps as controls (NUL, bell, backspace,
// line feed, carriage return) and the banner's blocks are never given.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "glyphs/code_page.h"
#include "greeting/greeting_text.h"

namespace velokin {

// How many characters beyond ASCII one greeting can use.
constexpr size_t GreetingCodeCount = 153;

class GreetingCodes {
 public:
  GreetingCodes();

  // The cell's code; none when every code is given to another character.
  std::optional<uint8_t> CodeFor(const GreetingCell& cell);

  // The codes given so far, the others as code page 437 has them.
  std::shared_ptr<const CodePage> Page() const { return page_; }

 private:
  std::shared_ptr<CodePage> page_;
  std::map<std::u32string, uint8_t> given_;
  size_t nextFree_ = 0;
  std::array<bool, 256> taken_{};
};

}  // namespace velokin
