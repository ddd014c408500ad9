/*
 * Filters key actions into the shared key buffer, with one flag for a Ctrl-Break that found it
 * full.
 */
#include "platform/services/type_ahead.h"

namespace velokin {

void TypeAhead::Put(const KeyAction& action) {
  switch (action.kind) {
    case KeyAction::Kind::Character:
    case KeyAction::Kind::Extended:
    case KeyAction::Kind::CtrlBreak: break;
    case KeyAction::Kind::ToggleFullscreen:
    case KeyAction::Kind::Screenshot:
    case KeyAction::Kind::None: return;
  }
  // A waiting break takes any free place before this key, which keeps the typed order; while it
  // still waits, this key is dropped.
  if (!RoomAfterBreak()) {
    return;
  }
  if (action.kind == KeyAction::Kind::Character) {
    keys_.PushCharacter(action.code);
  } else if (action.kind == KeyAction::Kind::Extended) {
    keys_.PushExtended(action.code);
  } else {
    breakWaiting_ = !keys_.PushBreak();
  }
}

bool TypeAhead::RoomAfterBreak() {
  // The push is tried only while a break waits, so a break enters once.
  if (breakWaiting_ && keys_.PushBreak()) {
    breakWaiting_ = false;
  }
  return !breakWaiting_;
}

}  // namespace velokin
