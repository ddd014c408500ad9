// Fuzzes the reader of a greeting's link: the bytes as the fragment. The
// answer is a greeting or a damage with its one line, never both; the line
// is one of the reader's own and holds nothing of the link; a greeting read
// is within the limit and makes a link that reads back to it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "greeting/greeting_file.h"
#include "greeting/greeting_link.h"

namespace {

void Require(bool holds) {
  if (!holds) {
    __builtin_trap();
  }
}

// The reader's own lines: printable ASCII, short, one line.
bool OwnLine(const std::string& line) {
  if (line.empty() || line.size() > 100 || line.rfind("the link", 0) != 0) {
    return false;
  }
  for (const char c : line) {
    if (c < 0x20 || c > 0x7E) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velokin;
  const std::string_view fragment(reinterpret_cast<const char*>(data), size);
  const LinkText link = ReadGreetingLink(fragment);
  if (!link.present) {
    Require(link.damage == LinkDamage::None && link.error.empty() && link.text.empty());
    return 0;
  }
  if (link.damage != LinkDamage::None) {
    Require(link.text.empty() && OwnLine(link.error) && !LinkDamageName(link.damage).empty());
    return 0;
  }
  Require(link.error.empty() && link.text.size() <= MaxGreetingBytes);
  const std::string again = MakeGreetingLink(link.text, "");
  const LinkText back = ReadGreetingLink(std::string_view(again).substr(1));
  Require(back.damage == LinkDamage::None && back.text == link.text);
  return 0;
}
