/*
 * Switches between the program's title and a note, whose deadline takes effect only when Update is
 * called.
 */
#include "platform/sdl/window_title.h"

#include "platform/sdl/x11_title.h"

namespace velokin {

namespace {

void SetTitle(SDL_Window* window, const std::string& title) {
  // SDL goes first, since it writes WM_NAME too and would undo the X11 text.
  SDL_SetWindowTitle(window, title.c_str());
  SetX11WindowName(window, title);
}

}  // namespace

void WindowTitle::Show(SDL_Window* window) {
  SetTitle(window, text_.Program());
  noted_ = false;
}

void WindowTitle::Note(SDL_Window* window, const std::string& note, uint64_t nowNs) {
  SetTitle(window, text_.Note(note));
  noted_ = true;
  noteEndNs_ = nowNs + TitleNoteNs;
}

void WindowTitle::Update(SDL_Window* window, uint64_t nowNs) {
  if (noted_ && nowNs >= noteEndNs_) {
    Show(window);
  }
}

}  // namespace velokin
