/*
 * Turns key-downs and the text events after them into keystrokes in the type-ahead buffer. KeyDown
 * leaves in rule_ what the next Text may do, and may hold a chord back. Text, the next KeyDown or
 * EndOfEvents then types or discards that chord.
 */
#include "platform/sdl/typed_keys.h"

#include "platform/sdl/key_translation.h"

namespace velokin {

namespace {

// SDL's key codes for letters are lower case, so "Q" is folded to 'q' before the comparison;
// multi-byte text never matches.
bool IsKeysOwnLetter(std::string_view utf8, SDL_Keycode key) {
  if (utf8.size() != 1) {
    return false;
  }
  char c = utf8[0];
  if (c >= 'A' && c <= 'Z') {
    c = static_cast<char>(c - 'A' + 'a');
  }
  return static_cast<SDL_Keycode>(static_cast<unsigned char>(c)) == key;
}

}  // namespace

KeyAction TypedKeys::KeyDown(SDL_Scancode scancode, SDL_Keycode key, uint16_t modifiers) {
  // A chord still held belongs to an earlier key, so it goes into the buffer ahead of this one.
  SettleChord();
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  const bool alt = (modifiers & KMOD_ALT) != 0;
  if (ctrl == alt) {
    rule_ = TextRule::Type;
  } else {
    rule_ = alt && (modifiers & KMOD_LALT) == 0 ? TextRule::Decide : TextRule::Drop;
  }
  const KeyAction action = TranslateKeyDown(scancode, key, modifiers);
  switch (action.kind) {
    case KeyAction::Kind::Character:
    case KeyAction::Kind::Extended:
      if (rule_ == TextRule::Decide) {
        chord_ = action;
        chordKey_ = key;
      } else {
        typeAhead_.Put(action);  // typematic repeats count, as on the BIOS
      }
      return {};
    case KeyAction::Kind::CtrlBreak: typeAhead_.Put(action); return {};
    default: return action;
  }
}

void TypedKeys::Text(std::string_view utf8) {
  const TextRule rule = rule_;
  rule_ = TextRule::Type;  // a key sends its text once
  if (rule == TextRule::Drop) {
    return;
  }
  if (chord_) {
    // With q held back, "q" or "Q" types the chord, while "@" replaces it.
    if (IsKeysOwnLetter(utf8, chordKey_)) {
      SettleChord();
      return;
    }
    chord_.reset();
  }
  for (char c : TranslateText(utf8)) {
    typeAhead_.Put(KeyAction{KeyAction::Kind::Character, static_cast<uint8_t>(c)});
  }
}

void TypedKeys::EndOfEvents() {
  SettleChord();
  typeAhead_.Settle();
}

void TypedKeys::SettleChord() {
  if (chord_) {
    typeAhead_.Put(*chord_);
    chord_.reset();
  }
}

}  // namespace velokin
