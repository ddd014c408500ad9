// The window's title: what the program is, and for a few seconds after
// something happened in the window (a screenshot saved), a short note.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/desktop/title_text.h"

namespace velokin {

constexpr uint64_t TitleNoteNs = 4'000'000'000;

class WindowTitle {
 public:
  explicit WindowTitle(const TitleText& text) : text_(text) {}

  // The program's title, as a new window gets it.
  void Show(SDL_Window* window);
  // "velokin — note" until TitleNoteNs after nowNs.
  void Note(SDL_Window* window, const std::string& note, uint64_t nowNs);
  // The program's title back once a note has stood long enough.
  void Update(SDL_Window* window, uint64_t nowNs);

 private:
  TitleText text_;
  bool noted_ = false;
  uint64_t noteEndNs_ = 0;
};

}  // namespace velokin
