/*
 * Asks the window manager how thick a frame it will draw, and places the window by that frame's
 * corner, both over SDL's own X11 connection. The question is a client message to the root window;
 * the answer is a property on our window, polled until it appears or the deadline passes. Without
 * X11 support in SDL, both functions are stubs.
 */
#include "platform/sdl/x11_frame.h"

#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#endif

#include <chrono>
#include <thread>
#include <vector>

namespace velokin {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// The window manager answers at once when it answers at all; a start held
// longer would cost more than a frame guessed.
constexpr auto FrameAnswerDeadline = std::chrono::milliseconds(100);
constexpr auto FramePoll = std::chrono::milliseconds(2);

// SDL compares info.version with its own, so it must be filled in before the call. The display
// stays SDL's and must not be closed here; on false both outputs are left untouched.
bool X11Window(SDL_Window* window, Display*& display, Window& xwindow) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  display = info.info.x11.display;
  xwindow = info.info.x11.window;
  return true;
}

// A property of 32-bit items, as Xlib hands them: in longs.
std::vector<long> Property(Display* display, Window window, Atom name, Atom type) {
  Atom gotType = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::vector<long> items;
  // The length counts 32-bit units, so items past the first 4096 are not read. A property that is
  // absent or of another type gives an empty list.
  if (XGetWindowProperty(display, window, name, 0, 4096, False, type, &gotType, &format, &count, &after, &data) ==
          Success &&
      gotType == type && format == 32 && data != nullptr) {
    const long* values = reinterpret_cast<const long*>(data);
    items.assign(values, values + count);
  }
  // Outside the check above, since Xlib can allocate data even for a property whose type or format
  // was turned down.
  if (data != nullptr) {
    XFree(data);
  }
  return items;
}

// A window manager of the EWMH names its check window on the root and on
// that window itself, and lists the request among what it supports.
bool OffersFrameRequest(Display* display, Window root, Atom request) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  const std::vector<long> named = Property(display, root, check, XA_WINDOW);
  // The root's property can outlive the manager that set it, so the window it names must name
  // itself too.
  if (named.size() != 1 || Property(display, static_cast<Window>(named[0]), check, XA_WINDOW) != named) {
    return false;
  }
  for (long atom : Property(display, root, XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM)) {
    if (static_cast<Atom>(atom) == request) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::optional<FrameSize> AskX11Frame(SDL_Window* window) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!X11Window(window, display, xwindow)) {
    return std::nullopt;
  }
  const Window root = DefaultRootWindow(display);
  const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
  if (!OffersFrameRequest(display, root, request)) {
    return std::nullopt;
  }
  XEvent message{};
  message.xclient.type = ClientMessage;
  message.xclient.window = xwindow;
  message.xclient.message_type = request;
  message.xclient.format = 32;
  // The manager listens on the root with these masks, so the message goes there and names our
  // window inside. No flush is needed: the property read below waits for a reply and so sends it.
  XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &message);
  const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
  const auto deadline = std::chrono::steady_clock::now() + FrameAnswerDeadline;
  for (;;) {
    // Reading the property again, instead of waiting for a change event, takes nothing from the
    // event queue SDL reads. The four values are left, right, top and bottom.
    const std::vector<long> sides = Property(display, xwindow, extents, XA_CARDINAL);
    if (sides.size() == 4) {
      return FrameSize{static_cast<int>(sides[0]), static_cast<int>(sides[1]), static_cast<int>(sides[2]),
                       static_cast<int>(sides[3])};
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      return std::nullopt;
    }
    std::this_thread::sleep_for(FramePoll);
  }
}

void PlaceX11Frame(SDL_Window* window, int x, int y) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!X11Window(window, display, xwindow)) {
    return;
  }
  XSizeHints* hints = XAllocSizeHints();
  if (hints == nullptr) {
    return;
  }
  long supplied = 0;
  // Reads the hints already on the window first, so that the size limits among them survive the
  // write; only position and gravity are changed.
  XGetWMNormalHints(display, xwindow, hints, &supplied);
  hints->x = x;
  hints->y = y;
  hints->win_gravity = NorthWestGravity;
  hints->flags |= USPosition | PWinGravity;
  XSetWMNormalHints(display, xwindow, hints);
  XFree(hints);
  XMoveWindow(display, xwindow, x, y);
  XFlush(display);
}
#else
std::optional<FrameSize> AskX11Frame(SDL_Window*) { return std::nullopt; }

void PlaceX11Frame(SDL_Window*, int, int) {}
#endif

}  // namespace velokin
