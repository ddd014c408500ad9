// The mouse pointer over the window, shown and hidden through SDL: hidden
// in fullscreen, and in a window two seconds after it last moved, until it
// moves again.
#pragma once

#include <cstdint>

namespace velokin {

constexpr uint64_t PointerRestNs = 2'000'000'000;

constexpr bool PointerShown(bool fullscreen, uint64_t nsSinceMotion) {
  return !fullscreen && nsSinceMotion < PointerRestNs;
}

class PointerHider {
 public:
  void Moved(uint64_t nowNs) { lastMotionNs_ = nowNs; }
  // Shows or hides the pointer when that changes.
  void Update(bool fullscreen, uint64_t nowNs);

 private:
  uint64_t lastMotionNs_ = 0;  // the window opens with the pointer shown
  int shown_ = -1;             // unknown until the first update
};

}  // namespace velokin
