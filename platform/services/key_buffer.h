// The BIOS type-ahead buffer: 15 keystrokes; a key typed into a full buffer
// is lost. An extended key is one keystroke that reads as two characters,
// a 0 and then its scan code.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace velokin {

class KeyBuffer {
 public:
  static constexpr size_t Capacity = 15;

  // False when the buffer was full and the key is dropped.
  bool PushCharacter(uint8_t character) { return Push(Keystroke{character, 0}); }
  bool PushExtended(uint8_t scanCode) { return Push(Keystroke{0, scanCode}); }
  // Ctrl-Break takes its place behind the keys typed before it, as the
  // BIOS's 0 with scan code 0.
  bool PushBreak() { return Push(Keystroke{0, 0}); }

  // True when the next read would reach a Ctrl-Break.
  bool BreakNext() const {
    return !pendingScan_ && count_ > 0 && strokes_[head_].character == 0 && strokes_[head_].scanCode == 0;
  }

  bool HasCharacter() const { return pendingScan_ || count_ > 0; }
  bool Full() const { return count_ == Capacity; }

  // The next character; 0 when nothing is waiting.
  uint8_t Read();

 private:
  struct Keystroke {
    uint8_t character;  // 0 for an extended key
    uint8_t scanCode;   // read after the 0 of an extended key
  };
  bool Push(Keystroke stroke);

  std::array<Keystroke, Capacity> strokes_{};
  size_t head_ = 0;
  size_t count_ = 0;
  bool pendingScan_ = false;  // the 0 of an extended key was read
  uint8_t scanCode_ = 0;
};

}  // namespace velokin
