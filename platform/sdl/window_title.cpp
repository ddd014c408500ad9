#include "platform/sdl/window_title.h"

namespace velokin {

void WindowTitle::Note(SDL_Window* window, const std::string& note, uint64_t nowNs) {
  SDL_SetWindowTitle(window, ("velokin \xE2\x80\x94 " + note).c_str());
  noted_ = true;
  noteEndNs_ = nowNs + TitleNoteNs;
}

void WindowTitle::Update(SDL_Window* window, uint64_t nowNs) {
  if (noted_ && nowNs >= noteEndNs_) {
    SDL_SetWindowTitle(window, ProgramTitle);
    noted_ = false;
  }
}

}  // namespace velokin
