// Browser key-down events as the BIOS keyboard service gives them. The event
// names its key twice: code, the place on the keyboard ("KeyS", "Escape",
// "Numpad7"), and key, what it types under the layout ("s", "ä", "Home").
// Printable keys go by what they type; the others by their place.
#pragma once

#include <string_view>

#include "platform/services/key_action.h"

namespace velokin {

struct DomModifiers {
  bool ctrl = false;
  bool alt = false;
  bool shift = false;
  bool meta = false;
};

KeyAction TranslateDomKey(std::string_view code, std::string_view key, DomModifiers modifiers);

}  // namespace velokin
