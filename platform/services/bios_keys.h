// The BIOS keyboard service's view of a key press, for every host: a key
// named by its place on a PC keyboard, with Shift, Ctrl and Alt, becomes
// the character or the extended key (a 0 and then its scan code) that the
// BIOS would put in its buffer. A host names the place (from SDL's scan
// code, from the browser's event code) and types the printable characters
// itself, from the text its keyboard layout makes.
#pragma once

#include <cstdint>

#include "platform/services/key_action.h"

namespace velokin {

// A row of the keyboard to a line, as the key table reads them.
// clang-format off
enum class PcKey : uint8_t {
  None,  // a key the BIOS gives nothing for, or one a host types as text
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
  Minus, Equals,
  Escape, Enter, Backspace, Tab,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Home, Up, PageUp, Left, Right, End, Down, PageDown, Insert, Delete,
  Pad7, Pad8, Pad9, Pad4, Pad6, Pad1, Pad2, Pad3, Pad0, PadPeriod, PadEnter,
  Pause,
};
// clang-format on

struct PcKeyPress {
  PcKey key = PcKey::None;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  // The keypad moves the cursor (Num Lock off) instead of typing digits.
  bool keypadMoves = true;
  // The letter a to z the layout puts on the key, 0 for none: Ctrl with it
  // gives its control code.
  char letter = 0;
};

// The key's meaning: a character or extended key for the BIOS buffer, the
// Ctrl-Break stop, the window's fullscreen switch (F11, Alt+Enter) or
// screenshot (F12); None when the key types text or gives nothing.
KeyAction BiosKeyAction(const PcKeyPress& press);

}  // namespace velokin
