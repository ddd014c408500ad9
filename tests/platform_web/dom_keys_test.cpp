/*
 * Runs TranslateDomKey over one table of browser key events and checks the action that comes back.
 * A row pairs the key's place on the keyboard with the text the layout gives it and the modifiers
 * held, and names the kind expected. The same place can end in different kinds: Enter alone types
 * 13, with Alt it toggles full screen.
 */
#include "platform/web/dom_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace velokin {
namespace {

using Kind = KeyAction::Kind;

struct Case {
  std::string code;
  std::string key;
  DomModifiers modifiers;
  Kind kind;
  int value;
};

TEST(TranslateDomKey, KeysBecomeWhatTheBiosGives) {
  // The flags go by position: Ctrl, Alt, Shift, then a fourth that keeps C from typing. AltGr
  // arrives as Ctrl and Alt together, and must still type its character.
  const DomModifiers none{};
  const DomModifiers shift{false, false, true, false};
  const DomModifiers ctrl{true, false, false, false};
  const DomModifiers alt{false, true, false, false};
  const DomModifiers altGr{true, true, false, false};
  const Case cases[] = {
      {"KeyS", "s", none, Kind::Character, 's'},
      {"KeyS", "S", shift, Kind::Character, 'S'},
      {"Escape", "Escape", none, Kind::Character, 27},
      {"Enter", "Enter", none, Kind::Character, 13},
      {"Backspace", "Backspace", none, Kind::Character, 8},
      {"Tab", "Tab", shift, Kind::Extended, 15},
      {"F1", "F1", none, Kind::Extended, 59},
      {"F12", "F12", none, Kind::None, 0},
      {"ArrowUp", "ArrowUp", none, Kind::Extended, 72},
      {"Delete", "Delete", none, Kind::Extended, 83},
      // The keypad types digits with Num Lock on, moves the cursor without.
      {"Numpad7", "7", none, Kind::Character, '7'},
      {"Numpad7", "Home", none, Kind::Extended, 71},
      {"NumpadDecimal", "Delete", none, Kind::Extended, 83},
      // A layout's letters go by what they type, in code page 437.
      {"Semicolon", "\xC3\xB6", none, Kind::Character, 0x94},  // ö
      {"KeyQ", "@", altGr, Kind::Character, '@'},
      {"Digit3", "\xE2\x82\xAC", none, Kind::None, 0},  // € is not in code page 437
      {"KeyC", "c", ctrl, Kind::Character, 3},
      {"KeyC", "c", DomModifiers{false, false, false, true}, Kind::None, 0},
      {"Pause", "Cancel", ctrl, Kind::CtrlBreak, 0},
      {"Pause", "Pause", none, Kind::None, 0},
      {"F11", "F11", none, Kind::ToggleFullscreen, 0},
      {"Enter", "Enter", alt, Kind::ToggleFullscreen, 0},
      {"ShiftLeft", "Shift", shift, Kind::None, 0},
      {"Quote", "Dead", none, Kind::None, 0},
  };
  for (const Case& c : cases) {
    const KeyAction action = TranslateDomKey(c.code, c.key, c.modifiers);
    EXPECT_EQ(action.kind, c.kind) << c.code << " " << c.key;
    // The other kinds are told apart by kind alone, so the 0 in their rows is a filler that is not
    // compared.
    if (c.kind == Kind::Character || c.kind == Kind::Extended) {
      EXPECT_EQ(action.code, c.value) << c.code << " " << c.key;
    }
  }
}

}  // namespace
}  // namespace velokin
