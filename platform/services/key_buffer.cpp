/*
 * Keystrokes wait in a ring, oldest at head_, and an extended key takes two reads.
 */
#include "platform/services/key_buffer.h"

namespace velokin {

bool KeyBuffer::Push(Keystroke stroke) {
  if (Full()) {
    return false;
  }
  // With head_ 13 and count_ 4 the slot is 17 % 15 = 2.
  strokes_[(head_ + count_) % Capacity] = stroke;
  ++count_;
  return true;
}

uint8_t KeyBuffer::Read() {
  if (pendingScan_) {
    pendingScan_ = false;
    return scanCode_;
  }
  if (count_ == 0) {
    return 0;
  }
  const Keystroke stroke = strokes_[head_];
  head_ = (head_ + 1) % Capacity;
  --count_;
  // The slot is already free for a push to overwrite, so the scan code is kept outside the ring.
  if (stroke.character == 0) {
    pendingScan_ = true;
    scanCode_ = stroke.scanCode;
  }
  return stroke.character;
}

}  // namespace velokin
