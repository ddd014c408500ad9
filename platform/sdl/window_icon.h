// The program's icon on its window, for the window manager and the task
// bar: the tree from the picture, painted at build time at every size the
// desktop's icon theme has.
#pragma once

#include <SDL.h>

namespace velokin {

void SetProgramIcon(SDL_Window* window);

}  // namespace velokin
