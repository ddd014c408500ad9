// Where the 320x200 picture goes in a window of any size: shown at 4:3 (as
// 320x240, the way a monitor stretched it), centred, black bars around.
#pragma once

#include "platform/desktop/host_options.h"

namespace velokin {

struct ViewportRect {
  int x;      // left edge in drawable pixels
  int y;      // top edge in drawable pixels
  int width;  // 0 when the drawable is empty
  int height;
};

// FourToThree: the largest 4:3 rectangle that fits the drawable, centred.
// Sizes are rounded down, so the picture never spills over the edge.
//
// WholePixels: every picture column k drawable pixels wide and every row m
// tall, m being 6k/5 rounded down or up (a 320x200 picture at 4:3 has rows
// 6/5 as tall as its columns are wide); the largest such picture that fits,
// centred. A drawable smaller than 320x200 gets the 4:3 fit.
ViewportRect FitViewport(int drawableWidth, int drawableHeight, ViewportScaling scaling = ViewportScaling::FourToThree);

}  // namespace velokin
