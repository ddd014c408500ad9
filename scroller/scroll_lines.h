// The lines the scroller shows one after another: the built-in scroll text,
// or a greeting's own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "glyphs/code_page.h"

namespace velokin {

constexpr size_t MaxScrollLines = 255;

class ScrollLines {
 public:
  // The built-in scroll text.
  ScrollLines() = default;
  // 1 to 255 lines, each within the scroller's 34 cells, in the codes of
  // page (code page 437 when none is given); a blank line is a pause.
  explicit ScrollLines(std::vector<std::string> lines, std::shared_ptr<const CodePage> page = nullptr);

  uint8_t LineCount() const;
  // Lines are numbered from 1 to LineCount().
  std::string_view Line(uint8_t number) const;
  bool BuiltIn() const { return own_.empty(); }
  const CodePage& Page() const { return page_ ? *page_ : IntroCodePage(); }

 private:
  std::vector<std::string> own_;
  std::shared_ptr<const CodePage> page_;
};

}  // namespace velokin
