#include "platform/sdl/x11_faults.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace velokin {

namespace {

ConnectionLostHandler connectionLost = nullptr;
std::string firstError;

// An error handler may not ask the server anything; the error's text comes
// from Xlib's own tables.
int RecordError(Display* display, XErrorEvent* error) {
  if (firstError.empty()) {
    char text[160] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    firstError = std::string(text) + " in request " + std::to_string(error->request_code) + "." +
                 std::to_string(error->minor_code);
  }
  return 0;
}

int EndConnection(Display* display) {
  const char* name = DisplayString(display);
  connectionLost(std::string("the connection to the display ") + (name != nullptr ? name : "") + " broke");
  std::_Exit(EXIT_FAILURE);  // the handler ends the process itself; this only keeps Xlib from going on
}

}  // namespace

void WatchX11(ConnectionLostHandler lost) {
  connectionLost = lost;
  XSetErrorHandler(RecordError);
  XSetIOErrorHandler(EndConnection);
}

std::string FirstX11Error() { return firstError; }

}  // namespace velokin
