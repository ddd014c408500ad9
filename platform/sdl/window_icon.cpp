#include "platform/sdl/window_icon.h"

#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

#include <cstdint>
#include <vector>

namespace velokin {

namespace {

constexpr int IconSide = 64;
constexpr uint8_t IconRgba[] = {
#include "window_icon_pixels.inc"
};
static_assert(sizeof IconRgba == IconSide * IconSide * 4, "the icon is 64x64 RGBA");

#if defined(SDL_VIDEO_DRIVER_X11)
// Every size the build paints, as _NET_WM_ICON holds them.
constexpr uint32_t IconSizesArgb[] = {
#include "window_icons_argb.inc"
};

// SDL gives X11 the one size it has; a task bar or a switcher that shows
// 16, 32, 48 or 128 pixels would scale it, and a scaled tree is a blur.
// So _NET_WM_ICON gets every size, the window manager picks.
void SetX11Icons(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return;
  }
  // Xlib takes 32-bit items as longs.
  const std::vector<long> items(std::begin(IconSizesArgb), std::end(IconSizesArgb));
  Display* display = info.info.x11.display;
  const Atom icons = XInternAtom(display, "_NET_WM_ICON", False);
  XChangeProperty(display, info.info.x11.window, icons, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(items.data()), static_cast<int>(items.size()));
}
#else
void SetX11Icons(SDL_Window*) {}
#endif

}  // namespace

void SetProgramIcon(SDL_Window* window) {
  // SDL copies the pixels; the surface only lends them.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(IconRgba), IconSide, IconSide, 32,
                                                         IconSide * 4, SDL_PIXELFORMAT_RGBA32);
  if (icon != nullptr) {
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  }
  SetX11Icons(window);
}

}  // namespace velokin
