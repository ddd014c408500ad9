/*
 * Works out the pointer's state at each update and calls SDL only when it differs.
 */
#include "platform/sdl/pointer_hider.h"

#include <SDL.h>

namespace velokin {

void PointerHider::Update(bool fullscreen, uint64_t nowNs) {
  // The subtraction is unsigned, so nowNs must not lie before the last motion.
  const int shown = PointerShown(fullscreen, nowNs - lastMotionNs_) ? SDL_ENABLE : SDL_DISABLE;
  if (shown != shown_) {
    SDL_ShowCursor(shown);
    shown_ = shown;
  }
}

}  // namespace velokin
