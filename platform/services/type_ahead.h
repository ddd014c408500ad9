// Key actions into the BIOS type-ahead buffer. A Ctrl-Break takes its place
// behind the keys typed before it; one that finds the buffer full holds the
// next place that frees, and what is typed meanwhile is lost, as into a full
// buffer.
#pragma once

#include "platform/services/key_action.h"
#include "platform/services/key_buffer.h"

namespace velokin {

class TypeAhead {
 public:
  explicit TypeAhead(KeyBuffer& keys) : keys_(keys) {}

  // Characters, extended keys and Ctrl-Break go in; the window's actions
  // and None are not the buffer's and leave it as it is.
  void Put(const KeyAction& action);
  // Gives a waiting Ctrl-Break the place a read has freed since; the host
  // calls it before each look at the buffer.
  void Settle() { RoomAfterBreak(); }

 private:
  // False while a Ctrl-Break still waits for its place.
  bool RoomAfterBreak();

  KeyBuffer& keys_;
  bool breakWaiting_ = false;
};

}  // namespace velokin
