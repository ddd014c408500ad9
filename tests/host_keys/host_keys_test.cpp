// One key press, as the desktop window (SDL's key-down and the text it
// sends after it) and as the page (the browser's key-down event) report
// it, must put the same keystrokes in the BIOS buffer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/typed_keys.h"
#include "platform/services/type_ahead.h"
#include "platform/web/dom_keys.h"
#include "tests/support/drain_keys.h"

namespace velokin {
namespace {

// Plays single key presses through both host translations and compares what a program would read.
// Each case describes the press twice, once in SDL's terms and once in the browser's, with one
// expected result for both. Each helper builds its own KeyBuffer with a TypeAhead in front, feeds
// the press in, lets the type-ahead finish and drains the buffer, so nothing carries over from one
// case to the next.
struct SdlPress {
  SDL_Scancode scancode;
  SDL_Keycode key;
  uint16_t modifiers;
  const char* text;  // what X11 sends after the key-down, nullptr for nothing
};

// The code names the physical key and the key what it yields under the current modifiers and
// locks. Keypad 7 is "Numpad7" either way, but its key is "Home" without Num Lock and "7" with it.
struct DomPress {
  const char* code;
  const char* key;
  DomModifiers modifiers;
};

struct Case {
  const char* name;
  SdlPress window;
  DomPress page;
  // A character is one value. A key without a character is two, 0 and then its scan code, so Alt+S
  // is 0, 31. An empty list means that the press must leave nothing in the buffer.
  std::vector<int> typed;
};

// The key-down goes in before its text, the order in which SDL reports them. Under Alt the text
// still comes, "s" for Alt+S, and must not add a second keystroke to the 0, 31 of the key itself.
std::vector<int> TypedInTheWindow(const SdlPress& press) {
  KeyBuffer keys;
  TypeAhead typeAhead(keys);
  TypedKeys typed(typeAhead);
  typed.KeyDown(press.scancode, press.key, press.modifiers);
  // With nullptr no text event is sent at all, as for Ctrl+S or a function key; this is not the
  // same as an empty text.
  if (press.text != nullptr) {
    typed.Text(press.text);
  }
  // Called with or without text, and before the drain, which would otherwise look at the buffer in
  // the middle of a batch of events.
  typed.EndOfEvents();
  return Drain(keys);
}

// There is no separate text event here: the character is already in the key value, so one Put is
// the whole press. Settle comes before the drain, as the end of events does for the window.
std::vector<int> TypedInThePage(const DomPress& press) {
  KeyBuffer keys;
  TypeAhead typeAhead(keys);
  typeAhead.Put(TranslateDomKey(press.code, press.key, press.modifiers));
  typeAhead.Settle();
  return Drain(keys);
}

TEST(HostKeys, TheWindowAndThePageTypeTheSame) {
  const DomModifiers none{};
  // The values go by position: Ctrl, Alt, Shift, and a fourth that stays false in every case.
  const DomModifiers shift{false, false, true, false};
  const DomModifiers ctrl{true, false, false, false};
  const DomModifiers alt{false, true, false, false};
  // Also how AltGr arrives on some systems. With Q it yields '@', and that character must win over
  // the 0, 16 that Alt+Q would give.
  const DomModifiers ctrlAlt{true, true, false, false};
  const DomModifiers altShift{false, true, true, false};
  // Function keys run in blocks of ten, F1 to F10: 59 to 68 plain, 84 to 93 with Shift, 94 to 103
  // with Ctrl and 104 to 113 with Alt. Ctrl+Alt+F5 expects 104 + 4 = 108 from the Alt block, not
  // 98 from the Ctrl block. Ctrl with a letter gives the letter's place in the alphabet, 19 for S
  // and 26 for Z.
  const Case cases[] = {
      {"S", {SDL_SCANCODE_S, SDLK_s, KMOD_NONE, "s"}, {"KeyS", "s", none}, {'s'}},
      {"Shift+S", {SDL_SCANCODE_S, SDLK_s, KMOD_LSHIFT, "S"}, {"KeyS", "S", shift}, {'S'}},
      {"Alt+S skips nothing", {SDL_SCANCODE_S, SDLK_s, KMOD_LALT, "s"}, {"KeyS", "s", alt}, {0, 31}},
      {"Alt+Shift+S", {SDL_SCANCODE_S, SDLK_s, KMOD_LALT | KMOD_LSHIFT, "S"}, {"KeyS", "S", altShift}, {0, 31}},
      {"Alt+A", {SDL_SCANCODE_A, SDLK_a, KMOD_LALT, "a"}, {"KeyA", "a", alt}, {0, 30}},
      {"Alt+Q", {SDL_SCANCODE_Q, SDLK_q, KMOD_LALT, "q"}, {"KeyQ", "q", alt}, {0, 16}},
      {"Alt+M", {SDL_SCANCODE_M, SDLK_m, KMOD_LALT, "m"}, {"KeyM", "m", alt}, {0, 50}},
      {"Alt+1", {SDL_SCANCODE_1, SDLK_1, KMOD_LALT, "1"}, {"Digit1", "1", alt}, {0, 120}},
      {"Alt+0", {SDL_SCANCODE_0, SDLK_0, KMOD_LALT, "0"}, {"Digit0", "0", alt}, {0, 129}},
      {"Alt+-", {SDL_SCANCODE_MINUS, SDLK_MINUS, KMOD_LALT, "-"}, {"Minus", "-", alt}, {0, 130}},
      {"Alt+=", {SDL_SCANCODE_EQUALS, SDLK_EQUALS, KMOD_LALT, "="}, {"Equal", "=", alt}, {0, 131}},
      {"Ctrl+S skips nothing", {SDL_SCANCODE_S, SDLK_s, KMOD_LCTRL, nullptr}, {"KeyS", "s", ctrl}, {19}},
      {"Ctrl+A", {SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL, nullptr}, {"KeyA", "a", ctrl}, {1}},
      {"Ctrl+Z", {SDL_SCANCODE_Z, SDLK_z, KMOD_RCTRL, nullptr}, {"KeyZ", "z", ctrl}, {26}},
      {"AltGr+Q as Ctrl+Alt", {SDL_SCANCODE_Q, SDLK_q, KMOD_LCTRL | KMOD_LALT, "@"}, {"KeyQ", "@", ctrlAlt}, {'@'}},
      {"F1", {SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, nullptr}, {"F1", "F1", none}, {0, 59}},
      {"F10", {SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, nullptr}, {"F10", "F10", none}, {0, 68}},
      {"Shift+F1", {SDL_SCANCODE_F1, SDLK_F1, KMOD_LSHIFT, nullptr}, {"F1", "F1", shift}, {0, 84}},
      {"Shift+F10", {SDL_SCANCODE_F10, SDLK_F10, KMOD_RSHIFT, nullptr}, {"F10", "F10", shift}, {0, 93}},
      {"Ctrl+F1", {SDL_SCANCODE_F1, SDLK_F1, KMOD_LCTRL, nullptr}, {"F1", "F1", ctrl}, {0, 94}},
      {"Ctrl+F10", {SDL_SCANCODE_F10, SDLK_F10, KMOD_LCTRL, nullptr}, {"F10", "F10", ctrl}, {0, 103}},
      {"Alt+F1", {SDL_SCANCODE_F1, SDLK_F1, KMOD_LALT, nullptr}, {"F1", "F1", alt}, {0, 104}},
      {"Alt+F10", {SDL_SCANCODE_F10, SDLK_F10, KMOD_LALT, nullptr}, {"F10", "F10", alt}, {0, 113}},
      {"Ctrl+Alt+F5: Alt wins",
       {SDL_SCANCODE_F5, SDLK_F5, KMOD_LCTRL | KMOD_LALT, nullptr},
       {"F5", "F5", ctrlAlt},
       {0, 108}},
      {"Up", {SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, nullptr}, {"ArrowUp", "ArrowUp", none}, {0, 72}},
      {"Alt+Up stays Up", {SDL_SCANCODE_UP, SDLK_UP, KMOD_LALT, nullptr}, {"ArrowUp", "ArrowUp", alt}, {0, 72}},
      {"Delete", {SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, nullptr}, {"Delete", "Delete", none}, {0, 83}},
      {"keypad 7 without Num Lock",
       {SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NONE, nullptr},
       {"Numpad7", "Home", none},
       {0, 71}},
      {"keypad 7 with Num Lock", {SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM, "7"}, {"Numpad7", "7", none}, {'7'}},
      {"Shift+Tab", {SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT, nullptr}, {"Tab", "Tab", shift}, {0, 15}},
      {"Esc", {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, nullptr}, {"Escape", "Escape", none}, {27}},
      {"Enter", {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, nullptr}, {"Enter", "Enter", none}, {13}},
      {"Ctrl+Pause", {SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL, nullptr}, {"Pause", "Cancel", ctrl}, {Break}},
      {"Pause alone", {SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_NONE, nullptr}, {"Pause", "Pause", none}, {}},
      {"F11 is the window's", {SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE, nullptr}, {"F11", "F11", none}, {}},
      {"Alt+Enter is the window's",
       {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, nullptr},
       {"Enter", "Enter", alt},
       {}},
  };
  for (const Case& c : cases) {
    // Each host is held to the table rather than to the other, so a failure tells which of the two
    // is wrong.
    EXPECT_EQ(TypedInTheWindow(c.window), c.typed) << "window: " << c.name;
    EXPECT_EQ(TypedInThePage(c.page), c.typed) << "page: " << c.name;
  }
}

}  // namespace
}  // namespace velokin
