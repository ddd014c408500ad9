// Where the 320x200 picture goes in a window of any size: shown at 4:3 (as
// 320x240, the way a monitor stretched it), centred, black bars around.
#pragma once

namespace velokin {

struct ViewportRect {
  int x;       // left edge in drawable pixels
  int y;       // top edge in drawable pixels
  int width;   // 0 when the drawable is empty
  int height;
};

// The largest 4:3 rectangle that fits the drawable, centred. Sizes are
// rounded down, so the picture never spills over the edge.
ViewportRect FitViewport(int drawableWidth, int drawableHeight);

}  // namespace velokin
