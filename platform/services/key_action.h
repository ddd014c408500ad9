// What a key press means to the machine: a character or an extended key for
// the BIOS buffer, the Ctrl-Break stop, or the window's fullscreen switch or
// screenshot.
#pragma once

#include <cstdint>

namespace velokin {

struct KeyAction {
  enum class Kind : uint8_t {
    None,              // not a key the BIOS reports, or one that arrives as text
    Character,         // code is the character
    Extended,          // code is the scan code, read after a 0
    CtrlBreak,         // ends the program
    ToggleFullscreen,  // handled by the window, never reaches the program
    Screenshot,        // likewise
  };
  Kind kind = Kind::None;
  uint8_t code = 0;
};

}  // namespace velokin
