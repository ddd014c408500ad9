/*
 * Rewrites WM_NAME on an X11 window, and does nothing on another driver or when SDL was built
 * without X11.
 */
#include "platform/sdl/x11_title.h"

#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#endif

namespace velokin {

#if defined(SDL_VIDEO_DRIVER_X11)
void SetX11WindowName(SDL_Window* window, const std::string& utf8) {
  SDL_SysWMinfo info;
  // SDL reads this version to learn which layout of the struct the caller has, so it must be
  // filled in first.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return;
  }
  char* list[] = {const_cast<char*>(utf8.c_str())};
  XTextProperty property{};
  if (Xutf8TextListToTextProperty(info.info.x11.display, list, 1, XStdICCTextStyle, &property) != Success) {
    return;
  }
  XSetWMName(info.info.x11.display, info.info.x11.window, &property);
  XFree(property.value);
}
#else
void SetX11WindowName(SDL_Window*, const std::string&) {}
#endif

}  // namespace velokin
