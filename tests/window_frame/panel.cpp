// velokin_test_panel top|bottom HEIGHT: a desktop panel for the window
// tests, as a panel program makes one: a dock window along the screen's top
// or bottom edge that claims its strip with _NET_WM_STRUT_PARTIAL (and the
// older _NET_WM_STRUT), so the window manager leaves it out of the work
// area. It prints "ready" once mapped and stays until its input closes.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void SetCardinals(Display* display, Window window, const char* name, const long* values, int count) {
  XChangeProperty(display, window, XInternAtom(display, name, False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(values), count);
}

}  // namespace

int main(int argc, char** argv) {
  const bool top = argc == 3 && std::strcmp(argv[1], "top") == 0;
  const int height = argc == 3 ? std::atoi(argv[2]) : 0;
  if (argc != 3 || (!top && std::strcmp(argv[1], "bottom") != 0) || height <= 0) {
    std::fprintf(stderr, "usage: %s top|bottom HEIGHT\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "%s: no display\n", argv[0]);
    return 1;
  }
  const int screen = DefaultScreen(display);
  const int width = DisplayWidth(display, screen);
  const int y = top ? 0 : DisplayHeight(display, screen) - height;
  const Window panel = XCreateSimpleWindow(display, RootWindow(display, screen), 0, y, width, height, 0,
                                           BlackPixel(display, screen), WhitePixel(display, screen));
  const Atom dock = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
  XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&dock), 1);
  // left, right, top, bottom, then each edge's start and end.
  const long last = width - 1;
  const long partial[12] = {0, 0, top ? height : 0, top ? 0 : height, 0, 0, 0, 0, 0, top ? last : 0, 0, top ? 0 : last};
  SetCardinals(display, panel, "_NET_WM_STRUT_PARTIAL", partial, 12);
  SetCardinals(display, panel, "_NET_WM_STRUT", partial, 4);
  XMapWindow(display, panel);
  XSync(display, False);
  std::printf("ready\n");
  std::fflush(stdout);
  char byte = 0;
  while (read(0, &byte, 1) > 0) {
  }
  XCloseDisplay(display);
  return 0;
}
