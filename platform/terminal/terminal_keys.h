// What a terminal sends for keys, as BIOS keystrokes: characters as they
// come (Enter as 13, the Backspace's 127 as 8, other text in code page
// 437), the escape sequences of the cursor and function keys as their
// extended keys, and Esc with a letter or digit as Alt with it. A lone Esc
// is the Esc key: a sequence arrives in one read, a person's Esc alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/services/key_action.h"

namespace velokin {

class TerminalKeys {
 public:
  // The keys in the bytes of one read; a character cut between two reads
  // is kept for the next.
  std::vector<KeyAction> Read(std::string_view bytes);

 private:
  std::string pending_;  // the start of a UTF-8 character
};

}  // namespace velokin
