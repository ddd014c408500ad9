// SDL keys as the BIOS reports them.
#include <gtest/gtest.h>

#include "platform/sdl/key_translation.h"

namespace velokin {
namespace {

using Kind = KeyAction::Kind;

// A Character carries its code directly, an Extended key the code that follows a zero byte. Rows
// marked as text expect None, because their character arrives in a separate text event and would
// otherwise be typed twice.
TEST(TranslateKeyDown, KeysGiveTheirBiosCodes) {
  struct Case {
    const char* name;
    // Both the place of the key and its meaning are given, since they can disagree. Alt with a
    // letter goes by the place: SDL_SCANCODE_Y with SDLK_z gives 21. The break is also known by
    // its key alone, with the scancode unknown.
    SDL_Scancode scancode;
    SDL_Keycode key;
    // A mask of SDL's KMOD bits, where left and right are separate bits; the rows use both sides.
    // Num Lock matters too: keypad 8 is 72 without it and text with it.
    uint16_t modifiers;
    Kind kind;
    // Ctrl with a letter gives its place in the alphabet, so S is 19. Function keys count up from
    // a base for each modifier: 59 alone, 84 with Shift, 94 with Ctrl and 104 with Alt, so Alt+F10
    // is 104 + 9 = 113. Kinds without a code expect 0.
    uint8_t code;
  };
  // Several rows fix which rule wins when two could apply. Ctrl with Alt on a letter counts as
  // AltGr and leaves it to the text event, yet on F10 the same pair gives the Alt code. Enter with
  // Alt goes to the window instead of typing 13.
  const Case cases[] = {
      {"Esc", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, Kind::Character, 27},
      {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, Kind::Character, 13},
      {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NONE, Kind::Character, 13},
      {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, Kind::Character, 8},
      {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, Kind::Character, 9},
      {"Shift+Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT, Kind::Extended, 15},
      {"Up", SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, Kind::Extended, 72},
      {"Down", SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, Kind::Extended, 80},
      {"Left", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, Kind::Extended, 75},
      {"Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, Kind::Extended, 77},
      {"Home", SDL_SCANCODE_HOME, SDLK_HOME, KMOD_NONE, Kind::Extended, 71},
      {"End", SDL_SCANCODE_END, SDLK_END, KMOD_NONE, Kind::Extended, 79},
      {"PgUp", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_NONE, Kind::Extended, 73},
      {"PgDn", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_NONE, Kind::Extended, 81},
      {"Ins", SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_NONE, Kind::Extended, 82},
      {"Del", SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, Kind::Extended, 83},
      {"F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, Kind::Extended, 59},
      {"F5", SDL_SCANCODE_F5, SDLK_F5, KMOD_NONE, Kind::Extended, 63},
      {"F10", SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, Kind::Extended, 68},
      {"keypad 8, Num Lock off", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NONE, Kind::Extended, 72},
      {"keypad . , Num Lock off", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NONE, Kind::Extended, 83},
      {"keypad 8, Num Lock on: text", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM, Kind::None, 0},
      {"Ctrl+A", SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL, Kind::Character, 1},
      {"Ctrl+S", SDL_SCANCODE_S, SDLK_s, KMOD_RCTRL, Kind::Character, 19},
      {"Ctrl+Z", SDL_SCANCODE_Z, SDLK_z, KMOD_LCTRL, Kind::Character, 26},
      {"S alone: text", SDL_SCANCODE_S, SDLK_s, KMOD_NONE, Kind::None, 0},
      {"Shift+S: text", SDL_SCANCODE_S, SDLK_s, KMOD_LSHIFT, Kind::None, 0},
      {"Space: text", SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, Kind::None, 0},
      {"Alt+S", SDL_SCANCODE_S, SDLK_s, KMOD_LALT, Kind::Extended, 31},
      {"right Alt+Q", SDL_SCANCODE_Q, SDLK_q, KMOD_RALT, Kind::Extended, 16},
      {"Alt+Shift+M", SDL_SCANCODE_M, SDLK_m, KMOD_LALT | KMOD_LSHIFT, Kind::Extended, 50},
      {"Alt+Z on a German layout: the key's place", SDL_SCANCODE_Y, SDLK_z, KMOD_LALT, Kind::Extended, 21},
      {"Alt+1", SDL_SCANCODE_1, SDLK_1, KMOD_LALT, Kind::Extended, 120},
      {"Alt+0", SDL_SCANCODE_0, SDLK_0, KMOD_LALT, Kind::Extended, 129},
      {"Alt+=", SDL_SCANCODE_EQUALS, SDLK_EQUALS, KMOD_LALT, Kind::Extended, 131},
      {"Alt+; has no code", SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, KMOD_LALT, Kind::None, 0},
      {"Shift+F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_LSHIFT, Kind::Extended, 84},
      {"Ctrl+F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_LCTRL, Kind::Extended, 94},
      {"Alt+F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_LALT, Kind::Extended, 104},
      {"Alt+Ctrl+F10: Alt wins", SDL_SCANCODE_F10, SDLK_F10, KMOD_LALT | KMOD_LCTRL, Kind::Extended, 113},
      {"Alt+Up stays Up", SDL_SCANCODE_UP, SDLK_UP, KMOD_LALT, Kind::Extended, 72},
      {"Ctrl+Alt+Q: text (AltGr)", SDL_SCANCODE_Q, SDLK_q, KMOD_LCTRL | KMOD_LALT, Kind::None, 0},
      {"Shift alone", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, Kind::None, 0},
      {"Pause alone", SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_NONE, Kind::None, 0},
      {"Ctrl+Pause", SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL, Kind::CtrlBreak, 0},
      {"Ctrl+Break keysym", SDL_SCANCODE_UNKNOWN, SDLK_PAUSE, KMOD_RCTRL, Kind::CtrlBreak, 0},
      {"F11", SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE, Kind::ToggleFullscreen, 0},
      {"Alt+Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, Kind::ToggleFullscreen, 0},
      {"Alt+keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RALT, Kind::ToggleFullscreen, 0},
      {"F12", SDL_SCANCODE_F12, SDLK_F12, KMOD_NONE, Kind::Screenshot, 0},
      {"Shift+F12", SDL_SCANCODE_F12, SDLK_F12, KMOD_LSHIFT, Kind::Screenshot, 0},
  };
  for (const Case& c : cases) {
    const KeyAction got = TranslateKeyDown(c.scancode, c.key, c.modifiers);
    // EXPECT lets the loop go on after a mismatch, so one run reports every wrong row by name.
    EXPECT_EQ(got.kind, c.kind) << c.name;
    EXPECT_EQ(got.code, c.code) << c.name;
  }
}

// Text becomes one byte for each character the code page has. A character it lacks is dropped
// without ending the string, so a, euro, b gives "ab".
TEST(TranslateText, TypedCharactersBecomeCodePage437) {
  struct Case {
    const char* utf8;
    std::string expected;
  };
  // The literal with the euro sign is split before its b, since a hex escape takes in every hex
  // digit that follows it.
  const Case cases[] = {
      {"s", "s"},
      {"S", "S"},
      {"Hello, 1 + 1!", "Hello, 1 + 1!"},
      {"\xC3\xA4", "\x84"},      // ä
      {"\xC3\x96", "\x99"},      // Ö
      {"\xC3\x9F", "\xE1"},      // ß
      {"\xC2\xA3", "\x9C"},      // £
      {"\xE2\x96\x88", "\xDB"},  // full block
      {"\xE2\x82\xAC", ""},      // the euro sign is not in the code page
      {"a\xE2\x82\xAC"
       "b",
       "ab"},
      {"\xF0\x9F\x8E\x84", ""},  // a four-byte character
      {"\xC3", ""},              // cut short
      {"\x80x", "x"},            // a stray continuation byte
  };
  for (const Case& c : cases) {
    // Broken UTF-8 must not stop the decoder or carry it past the end: a lone lead byte before the
    // terminating zero gives nothing, and a stray continuation byte is skipped while the x after
    // it is kept.
    EXPECT_EQ(TranslateText(c.utf8), c.expected) << c.utf8;
  }
}

}  // namespace
}  // namespace velokin
