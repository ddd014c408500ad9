// SDL's key-down and text events as keystrokes in the type-ahead buffer.
// A key held with Alt or Ctrl types no character on the BIOS: Alt with a
// letter is a 0 and its scan code, Ctrl with a letter its control code. The
// X11 driver still sends the plain letter as text right after such a
// key-down; that text is the chord's echo and is dropped, so Alt+S never
// reads as S. The right Alt is AltGr on many layouts, where it types a
// character of its own (AltGr+Q is @ on a German one): for a key held with
// the right Alt alone, text other than the key's own letter is that
// character, and the chord gives way to it. Ctrl+Alt is how some systems
// report AltGr, so its text stands too.
#pragma once

#include <SDL.h>

#include <optional>
#include <string_view>

#include "platform/services/key_action.h"
#include "platform/services/type_ahead.h"

namespace velokin {

class TypedKeys {
 public:
  explicit TypedKeys(TypeAhead& typeAhead) : typeAhead_(typeAhead) {}

  // Puts what the key types into the buffer, or keeps it until its text
  // shows what it is; gives back the actions that are the window's
  // (fullscreen, screenshot), None for the rest.
  KeyAction KeyDown(SDL_Scancode scancode, SDL_Keycode key, uint16_t modifiers);
  void Text(std::string_view utf8);
  // After each round of events: a chord whose key sent no text is typed, and
  // a Ctrl-Break that found the buffer full tries again.
  void EndOfEvents();

 private:
  enum class TextRule : uint8_t {
    Type,    // the text is the key's character
    Drop,    // the text is a chord's echo
    Decide,  // the right Alt alone: the text says whether it is AltGr
  };
  void SettleChord();

  TypeAhead& typeAhead_;
  TextRule rule_ = TextRule::Type;
  std::optional<KeyAction> chord_;  // waiting for the text of its key
  SDL_Keycode chordKey_ = SDLK_UNKNOWN;
};

}  // namespace velokin
