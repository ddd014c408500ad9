// The program's icon on its window, for the window manager and the task
// bar: the tree from the picture, cut at build time.
#pragma once

#include <SDL.h>

namespace velokin {

void SetProgramIcon(SDL_Window* window);

}  // namespace velokin
