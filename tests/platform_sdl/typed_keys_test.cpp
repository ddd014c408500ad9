// Key-downs and text as the type-ahead buffer gets them: chords with Alt and
// Ctrl, AltGr, and a Ctrl-Break behind the keys typed before it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/typed_keys.h"
#include "tests/support/drain_keys.h"

namespace velokin {
namespace {

// One event: a key-down, or text when text is not null.
struct Event {
  SDL_Scancode scancode;
  SDL_Keycode key;
  uint16_t modifiers;
  const char* text;
};

// The null text is what marks a key-down for Feed.
Event Down(SDL_Scancode scancode, SDL_Keycode key, uint16_t modifiers) { return {scancode, key, modifiers, nullptr}; }
Event Text(const char* text) { return {SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN, 0, text}; }

// Plays the events in order as one batch and closes it with a single EndOfEvents, so a key-down
// and the text belonging to it are always in the same batch.
void Feed(TypedKeys& typed, const std::vector<Event>& events) {
  for (const Event& event : events) {
    if (event.text != nullptr) {
      typed.Text(event.text);
    } else {
      typed.KeyDown(event.scancode, event.key, event.modifiers);
    }
  }
  typed.EndOfEvents();
}

// The rows turn on telling a chord from AltGr. With right Alt the text decides: S with "s" is the
// chord 0, 31, while Q with "@" is the character. With left Alt alone the chord stands whatever
// the text says, so Q with "@" is still 0, 16.
TEST(TypedKeys, ChordsTypeWhatTheBiosGives) {
  const Event s = Down(SDL_SCANCODE_S, SDLK_s, KMOD_NONE);
  const Event altS = Down(SDL_SCANCODE_S, SDLK_s, KMOD_LALT);
  const Event rightAltS = Down(SDL_SCANCODE_S, SDLK_s, KMOD_RALT);
  const Event rightAltQ = Down(SDL_SCANCODE_Q, SDLK_q, KMOD_RALT);
  struct Case {
    const char* name;
    std::vector<Event> events;
    // Integers rather than bytes, so that Break can stand in the list beside the key codes.
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"S", {s, Text("s")}, {'s'}},
      {"Alt+S with the letter as text (X11)", {altS, Text("s")}, {0, 31}},
      {"Alt+S with no text", {altS}, {0, 31}},
      {"Alt+Shift+S", {Down(SDL_SCANCODE_S, SDLK_s, KMOD_LALT | KMOD_LSHIFT), Text("S")}, {0, 31}},
      {"Alt+S held: each repeat", {altS, Text("s"), altS, Text("s")}, {0, 31, 0, 31}},
      {"Alt+S, then S", {altS, Text("s"), s, Text("s")}, {0, 31, 's'}},
      {"right Alt+S with the letter as text", {rightAltS, Text("s")}, {0, 31}},
      {"right Alt+S with no text, then S", {rightAltS, s, Text("s")}, {0, 31, 's'}},
      {"AltGr+Q is @", {rightAltQ, Text("@")}, {'@'}},
      {"AltGr+Q typing what the code page lacks", {rightAltQ, Text("\xC5\x93")}, {}},
      {"left Alt+Q, @ or not", {Down(SDL_SCANCODE_Q, SDLK_q, KMOD_LALT), Text("@")}, {0, 16}},
      {"Alt with a key of no code types nothing",
       {Down(SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, KMOD_LALT), Text(";")},
       {}},
      {"Ctrl+S", {Down(SDL_SCANCODE_S, SDLK_s, KMOD_LCTRL)}, {19}},
      {"Ctrl+1 with its digit as text", {Down(SDL_SCANCODE_1, SDLK_1, KMOD_RCTRL), Text("1")}, {}},
      {"Ctrl+Alt+Q as AltGr", {Down(SDL_SCANCODE_Q, SDLK_q, KMOD_LCTRL | KMOD_LALT), Text("@")}, {'@'}},
      {"text of no key-down (an input method)", {Text("s")}, {'s'}},
      {"Esc, then Ctrl+Break",
       {Down(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE), Down(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL)},
       {27, Break}},
      {"Ctrl+Break, then S", {Down(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL), s, Text("s")}, {Break, 's'}},
  };
  for (const Case& c : cases) {
    // New objects for each row, so a half-finished chord cannot reach the next one. Each is built
    // on the one before it, which fixes their order.
    KeyBuffer keys;
    TypeAhead typeAhead(keys);
    TypedKeys typed(typeAhead);
    Feed(typed, c.events);
    EXPECT_EQ(Drain(keys), c.expected) << c.name;
  }
}

// Keys meant for the window are handed back to the caller and leave nothing in the buffer. A key
// for the program works the other way: Up returns None and is stored as 0, 72.
TEST(TypedKeys, TheWindowsKeysComeBack) {
  KeyBuffer keys;
  TypeAhead typeAhead(keys);
  TypedKeys typed(typeAhead);
  EXPECT_EQ(typed.KeyDown(SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE).kind, KeyAction::Kind::ToggleFullscreen);
  EXPECT_EQ(typed.KeyDown(SDL_SCANCODE_F12, SDLK_F12, KMOD_NONE).kind, KeyAction::Kind::Screenshot);
  EXPECT_EQ(typed.KeyDown(SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE).kind, KeyAction::Kind::None);
  EXPECT_EQ(Drain(keys), (std::vector<int>{0, 72}));
}

TEST(TypedKeys, ABreakIntoAFullBufferTakesTheFirstPlaceThatFrees) {
  KeyBuffer keys;
  TypeAhead typeAhead(keys);
  TypedKeys typed(typeAhead);
  // Fifteen characters fill the buffer, so the break that follows finds no place and has to be
  // held.
  for (int i = 0; i < 15; ++i) {
    typed.Text("a");
  }
  typed.KeyDown(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL);
  typed.EndOfEvents();
  // This read frees one place, and the held break must take it before the later "b" can.
  EXPECT_EQ(keys.Read(), 'a');
  Feed(typed, {Text("b")});  // typed after the break: lost, as into a full buffer
  const std::vector<int> rest = Drain(keys);
  // Fourteen letters are left and the break makes fifteen; with "b" stored as well there would be
  // sixteen.
  ASSERT_EQ(rest.size(), 15u);
  EXPECT_EQ(rest.back(), Break);
}

}  // namespace
}  // namespace velokin
