#include "platform/sdl/display_start.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "codec/outside_text.h"
#include "platform/desktop/file_limit.h"
#include "platform/sdl/window_drivers.h"

namespace velokin {

namespace {

std::string DisplayName() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && *display != '\0' ? OutsideName(display) : "";
}

std::string StalledStartLine() {
  const std::string name = DisplayName();
  return "velokin: the display" + (name.empty() ? "" : " " + name) +
         " stopped answering while the window was being made (no window within " +
         std::to_string(DisplayStartDeadline.count() / 1000) + " s)\n";
}

// SDL tries the drivers in the hint's order; only when X11 comes first does
// a silent X server hold the start.
bool X11ComesFirst() {
  const char* drivers = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return drivers != nullptr && std::strncmp(drivers, "x11", 3) == 0 && (drivers[3] == '\0' || drivers[3] == ',') &&
         !DisplayName().empty();
}

}  // namespace

DisplayStart::DisplayStart() : bound_(DisplayStartDeadline, StalledStartLine(), AlarmLine::Then::End) {}

bool DisplayStart::AskX11(std::string& error) {
  // Xlib would print its own lines for a connection it cannot make then.
  if (const std::optional<std::string> few = FewFilesLeft()) {
    error = *few + " to connect to the display";
    return false;
  }
  if (!X11ComesFirst()) {
    return true;
  }
  const std::string display = DisplayName();
  switch (question_.Ask(std::getenv("DISPLAY"))) {
    case X11Answer::Answers: return true;
    case X11Answer::Refuses:
      if (question_.Refusal().empty()) {
        return true;  // nobody there: SDL's reason says so
      }
      // SDL would ask again, and Xlib print the reason a second time.
      refusal_ = "the X server refuses the connection: " + question_.Refusal();
      if (!LeaveOutWindowDriver("x11")) {
        error = NoDisplayReason(refusal_, std::getenv);
        return false;
      }
      return true;
    case X11Answer::Silent:
      error = "the display " + display + " does not answer (no reply within " +
              std::to_string(X11AnswerDeadline.count() / 1000) + " s)";
      return false;
    case X11Answer::Unasked: break;
  }
  error = "cannot ask the display " + display + " for an answer: " + question_.Failure();
  return false;
}

std::string DisplayStart::NoVideoReason(const std::string& sdlError) const {
  if (const std::optional<std::string> few = FewFilesLeft()) {
    return *few + " to connect to the display";
  }
  return NoDisplayReason(refusal_.empty() ? sdlError : refusal_, std::getenv);
}

}  // namespace velokin
