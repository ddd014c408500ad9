// Where a window of the asked size goes on a screen: inside the area the
// desktop leaves free of panels, frame and all, centred in it, and shrunk to
// its shape (4:3 for the default and -s, the asked width to height for
// --size) when it would not fit.
#pragma once

namespace velokin {

struct ScreenArea {
  int x;
  int y;
  int width;
  int height;
};

// What a window manager's frame adds on each side of the window.
struct FrameSize {
  int left;
  int right;
  int top;
  int bottom;
};

// A usual frame, a title bar above and thin borders elsewhere: a guess on
// the generous side, for when the window manager does not tell its own.
constexpr FrameSize GuessedFrame{8, 8, 40, 8};
constexpr int SmallestWindowWidth = 320;
constexpr int SmallestWindowHeight = 240;

struct WindowPlace {
  ScreenArea window;  // the window's own pixels, without the frame
  bool shrunk;        // smaller than asked
};

// usable: the free area of the display, in the same coordinates the
// window's position is given in; frame: what the window manager adds
// around the window. The window with its frame is centred in the area,
// its frame's top left corner never outside it. Never smaller than 320x240,
// even on a screen too small for that.
WindowPlace FitWindow(int width, int height, const ScreenArea& usable, const FrameSize& frame = GuessedFrame);

}  // namespace velokin
