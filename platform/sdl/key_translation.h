// SDL keyboard events as the BIOS keyboard service gives them. Printable
// characters arrive as text (so the layout and dead keys work) and become
// their code page 437 codes; the other keys, and letters held with Alt or
// Ctrl, come from key-down events (typed_keys.h puts the two together).
#pragma once

#include <SDL.h>

#include <cstdint>

#include "codec/cp437.h"  // TranslateText, for the typed text
#include "platform/services/key_action.h"

namespace velokin {

KeyAction TranslateKeyDown(SDL_Scancode scancode, SDL_Keycode key, uint16_t modifiers);

}  // namespace velokin
