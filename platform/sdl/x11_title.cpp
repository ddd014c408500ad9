#include "platform/sdl/x11_title.h"

#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#endif

#include "codec/cp437.h"
#include "platform/desktop/console_charset.h"

namespace velokin {

namespace {

// The title in Latin-1 for STRING: its dashes as hyphens, anything else
// beyond Latin-1 as '?'.
std::string Latin1(const std::string& utf8) {
  std::string text;
  for (size_t at = 0; at < utf8.size();) {
    char32_t c = 0;
    if (!NextCodePoint(utf8, at, c)) {
      ++at;
      c = U'?';
    }
    const bool dash = c == U'\u2013' || c == U'\u2014';
    text += dash ? '-' : c < 0x100 ? static_cast<char>(c) : '?';
  }
  return text;
}

}  // namespace

#if defined(SDL_VIDEO_DRIVER_X11)
void SetX11WindowName(SDL_Window* window, const std::string& utf8) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return;
  }
  Display* display = info.info.x11.display;
  const Window xwindow = info.info.x11.window;
  // SDL leaves both properties out where it cannot convert the title to
  // the locale's character set (a CP1252 locale): the UTF-8 one is ours too.
  const Atom utf8String = XInternAtom(display, "UTF8_STRING", False);
  XChangeProperty(display, xwindow, XInternAtom(display, "_NET_WM_NAME", False), utf8String, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
  // Xlib's conversion by the locale holds only in a UTF-8 one: in CP1251 it
  // labels UTF-8 bytes with the locale's encoding. Elsewhere STRING, which
  // every client reads.
  XTextProperty property{};
  char* list[] = {const_cast<char*>(utf8.c_str())};
  if (LocaleCodeset() == "UTF-8" &&
      Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &property) == Success) {
    XSetWMName(display, xwindow, &property);
    XFree(property.value);
    return;
  }
  const std::string latin1 = Latin1(utf8);
  XChangeProperty(display, xwindow, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(latin1.data()), static_cast<int>(latin1.size()));
}
#else
void SetX11WindowName(SDL_Window*, const std::string&) {}
#endif

}  // namespace velokin
