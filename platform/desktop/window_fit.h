// Where a window of the asked size goes on a screen: inside the area the
// desktop leaves free of panels, with room for the window manager's frame,
// centred in it, and shrunk to its shape (4:3 for the default and -s, the
// asked width to height for --size) when it would not fit.
#pragma once

namespace velokin {

struct ScreenArea {
  int x;
  int y;
  int width;
  int height;
};

// What the frame of a usual window manager adds around the window: a title
// bar above, thin borders elsewhere. A guess (the frame is only known once
// the window is shown), on the generous side.
constexpr int FrameTopPx = 40;
constexpr int FrameSidePx = 8;
constexpr int FrameBottomPx = 8;
constexpr int SmallestWindowWidth = 320;
constexpr int SmallestWindowHeight = 240;

struct WindowPlace {
  ScreenArea window;  // the window's own pixels, without the frame
  bool shrunk;        // smaller than asked
};

// usable: the free area of the display, in the same coordinates the
// window's position is given in. Never smaller than 320x240, even on a
// screen too small for that.
WindowPlace FitWindow(int width, int height, const ScreenArea& usable);

}  // namespace velokin
