#include "platform/sdl/window_icon.h"

#include <cstdint>

namespace velokin {

namespace {

constexpr int IconSide = 64;
constexpr uint8_t IconRgb[] = {
#include "window_icon_pixels.inc"
};
static_assert(sizeof IconRgb == IconSide * IconSide * 3, "the icon is 64x64 RGB");

}  // namespace

void SetProgramIcon(SDL_Window* window) {
  // SDL copies the pixels; the surface only lends them.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(IconRgb), IconSide, IconSide, 24,
                                                         IconSide * 3, SDL_PIXELFORMAT_RGB24);
  if (icon != nullptr) {
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  }
}

}  // namespace velokin
