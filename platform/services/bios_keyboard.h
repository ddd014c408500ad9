// The keyboard as the intro reads it through the BIOS: the type-ahead buffer
// that a host's key events go into, and the Ctrl-Break rule. A break waits
// behind the keys typed before it; a break from outside the keyboard (a
// signal) is due at once.
#pragma once

#include <cstdint>

#include "platform/services/key_action.h"
#include "platform/services/key_buffer.h"
#include "platform/services/type_ahead.h"

namespace velokin {

class BiosKeyboard {
 public:
  // outsideBreak, when given, says whether a break came from outside.
  explicit BiosKeyboard(bool (*outsideBreak)() = nullptr) : outsideBreak_(outsideBreak) {}
  BiosKeyboard(const BiosKeyboard&) = delete;
  BiosKeyboard& operator=(const BiosKeyboard&) = delete;

  // Where a host's translated key events go.
  TypeAhead& Input() { return typeAhead_; }
  void Put(const KeyAction& action) { typeAhead_.Put(action); }

  // A character waits, or a break is due.
  bool KeyPressed() {
    typeAhead_.Settle();
    return OutsideBreak() || keys_.HasCharacter();
  }
  // The next read would reach a break: the program ends there.
  bool BreakDue() {
    typeAhead_.Settle();
    return OutsideBreak() || keys_.BreakNext();
  }
  // The next character as the BIOS gives it; 0 with nothing waiting.
  uint8_t Read() { return keys_.Read(); }
  // For a host's own keys (the window's close types an Esc); false when the
  // buffer is full.
  bool PushCharacter(uint8_t character) { return keys_.PushCharacter(character); }
  bool OutsideBreak() const { return outsideBreak_ != nullptr && outsideBreak_(); }

 private:
  bool (*outsideBreak_)();
  KeyBuffer keys_;
  TypeAhead typeAhead_{keys_};
};

}  // namespace velokin
