// The window's older title property (WM_NAME) as the X conventions have it.
// SDL writes it in the locale's own encoding, which only clients in a locale
// of the same character set can read; here it is rewritten as STRING (Latin-1)
// or, for anything beyond Latin-1, COMPOUND_TEXT, which every Xlib client
// converts to its own locale. The UTF-8 title SDL sets beside it is left
// as it is. Nothing happens off X11.
#pragma once

#include <SDL.h>

#include <string>

namespace velokin {

void SetX11WindowName(SDL_Window* window, const std::string& utf8);

}  // namespace velokin
