// SDL keyboard events as the BIOS keyboard service gives them. Printable
// characters arrive as text (so the layout and dead keys work) and become
// their code page 437 codes; the other keys come from key-down events.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace velokin {

struct KeyAction {
  enum class Kind : uint8_t {
    None,              // not a key the BIOS reports, or one that arrives as text
    Character,         // code is the character
    Extended,          // code is the scan code, read after a 0
    CtrlBreak,         // ends the program
    ToggleFullscreen,  // handled by the window, never reaches the program
  };
  Kind kind = Kind::None;
  uint8_t code = 0;
};

KeyAction TranslateKeyDown(SDL_Scancode scancode, SDL_Keycode key, uint16_t modifiers);

// The code page 437 characters of typed text; characters it lacks are left
// out, as are control characters.
std::string TranslateText(std::string_view utf8);

}  // namespace velokin
