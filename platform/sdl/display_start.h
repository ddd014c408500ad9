// The start of the connection to the display, up to the window: asked
// first whether it answers at all (X11Question), the reason of a server
// that refuses said once, and the whole of it bounded, since a display that
// answered the question may stop before SDL is done with it and Xlib would
// wait for its reply without end.
#pragma once

#include <chrono>
#include <string>

#include "platform/desktop/alarm_line.h"
#include "platform/sdl/x11_answer.h"

namespace velokin {

// Well past what a loaded machine takes to connect and make the window (a
// software renderer included), and still a wait a person sits out.
constexpr std::chrono::milliseconds DisplayStartDeadline{10000};

class DisplayStart {
 public:
  // From here until the display start is gone (its question's connection
  // closed too), the process ends with one line and exit code 1 after
  // DisplayStartDeadline.
  DisplayStart();

  // Asks the X server whether it answers, when SDL is to try X11 first;
  // false with the reason in error when it stays silent or cannot be asked,
  // or refuses and no other driver is left.
  bool AskX11(std::string& error);

  // Why SDL's video did not start, given SDL's own reason.
  std::string NoVideoReason(const std::string& sdlError) const;

 private:
  AlarmLine bound_;
  X11Question question_;  // its connection is held until SDL has its own
  std::string refusal_;   // the X server's, when it refused with a reason
};

}  // namespace velokin
