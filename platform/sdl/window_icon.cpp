/*
 * Wraps the embedded pixels in a surface just long enough to hand them to the window; if no
 * surface can be made, the icon is left alone.
 */
#include "platform/sdl/window_icon.h"

#include <cstdint>

namespace velokin {

namespace {

constexpr int IconSide = 64;
constexpr uint8_t IconRgba[] = {
#include "window_icon_pixels.inc"
};
// That is 16384 bytes, in rows of 256.
static_assert(sizeof IconRgba == IconSide * IconSide * 4, "the icon is 64x64 RGBA");

}  // namespace

void SetProgramIcon(SDL_Window* window) {
  // SDL copies the pixels; the surface only lends them.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(IconRgba), IconSide, IconSide, 32,
                                                         IconSide * 4, SDL_PIXELFORMAT_RGBA32);
  if (icon != nullptr) {
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  }
}

}  // namespace velokin
