// Which SDL video drivers may open the window, for the environments a user
// may start the program in.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/window_drivers.h"

namespace velokin {
namespace {

// Checks how the list of SDL video drivers is chosen, cut down and explained to the user. The
// first tests pass in a driver list and a made-up environment, so they do not depend on the
// machine. The last ones use SDL's real hint and the process's own variables, which are shared by
// the whole test program, so they have to put back what they change.
const std::vector<std::string> DebianDrivers = {"x11", "wayland", "KMSDRM", "offscreen", "dummy", "evdev"};

// The lambda holds its own copy of the map, so the temporary maps the tests pass may go away. The
// pointers it returns point into that copy and last as long as the lookup does. Like getenv, it
// gives null for a missing name and an empty string for an empty value.
EnvironmentLookup Environment(const std::map<std::string, std::string>& values) {
  return [values](const char* name) -> const char* {
    const auto found = values.find(name);
    return found == values.end() ? nullptr : found->second.c_str();
  };
}

TEST(WindowDrivers, LeavesOutTheDriversThatShowNoWindow) {
  struct Case {
    std::map<std::string, std::string> environment;
    std::string expected;
  };
  // Wayland stays when a socket could be found: through a runtime folder that is not empty, an
  // absolute WAYLAND_DISPLAY or a WAYLAND_SOCKET. A bare name such as wayland-1 needs the folder
  // too. x11 stays even without DISPLAY.
  const Case cases[] = {
      {{}, "x11,KMSDRM"},  // nowhere to look for a Wayland socket
      {{{"DISPLAY", ":0"}}, "x11,KMSDRM"},
      {{{"XDG_RUNTIME_DIR", "/run/user/1000"}}, "x11,wayland,KMSDRM"},
      {{{"XDG_RUNTIME_DIR", ""}}, "x11,KMSDRM"},
      {{{"WAYLAND_DISPLAY", "/run/user/1000/wayland-1"}}, "x11,wayland,KMSDRM"},
      {{{"WAYLAND_DISPLAY", "wayland-1"}}, "x11,KMSDRM"},
      {{{"WAYLAND_SOCKET", "5"}}, "x11,wayland,KMSDRM"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindowDrivers(DebianDrivers, Environment(c.environment)), c.expected)
        << "with " << c.environment.size() << " variables, first "
        << (c.environment.empty() ? "" : c.environment.begin()->first);
  }
  // With no usable driver left the list is empty.
  EXPECT_EQ(WindowDrivers({"offscreen", "dummy"}, Environment({})), "");
}

TEST(ChosenWindowDrivers, KeepsWhatTheUserNamedButAWaylandWithNoSocket) {
  struct Case {
    std::string chosen;
    std::map<std::string, std::string> environment;
    std::string expected;
  };
  // A driver the user names is kept even if it shows no window, as dummy is here, though the
  // automatic list drops it. Names match in either case, and an empty entry between commas
  // disappears.
  const Case cases[] = {
      {"wayland", {}, ""},
      {"Wayland", {}, ""},
      {"wayland", {{"XDG_RUNTIME_DIR", "/run/user/1000"}}, "wayland"},
      {"wayland", {{"WAYLAND_DISPLAY", "/run/wl-0"}}, "wayland"},
      {"wayland,x11", {}, "x11"},
      {"dummy", {}, "dummy"},
      {"x11,,offscreen", {}, "x11,offscreen"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChosenWindowDrivers(c.chosen, Environment(c.environment)), c.expected) << c.chosen;
  }
}

TEST(WindowDrivers, TheReasonSaysWhichDisplayWasAsked) {
  EXPECT_EQ(NoDisplayReason("x11,KMSDRM not available", Environment({})),
            "no display to open a window on (DISPLAY is not set): x11,KMSDRM not available");
  EXPECT_EQ(NoDisplayReason("x11 not available", Environment({{"DISPLAY", ":7"}})),
            "no display to open a window on (DISPLAY=:7): x11 not available");
  // Control characters in the value are spelled out and the value is quoted, so printing the
  // reason does not send them to the terminal.
  EXPECT_EQ(NoDisplayReason("x11 not available", Environment({{"DISPLAY", ":7\x1b]0;x\x07"}})),
            "no display to open a window on (DISPLAY=':7<U+001B>]0;x<U+0007>'): x11 not available");
}

// A display that refused already is not asked again.
TEST(WindowDrivers, LeavesOutADriver) {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,wayland,KMSDRM", SDL_HINT_OVERRIDE);
  EXPECT_TRUE(LeaveOutWindowDriver("x11"));
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_VIDEODRIVER), "wayland,KMSDRM");
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "X11", SDL_HINT_OVERRIDE);
  // The result tells whether a driver is left to try. Here x11 was the only one, matched despite
  // its capitals, and the hint becomes empty.
  EXPECT_FALSE(LeaveOutWindowDriver("x11"));
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_VIDEODRIVER), "");
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

// Copies the value, because a later setenv may invalidate the pointer from getenv. An unset
// variable stays distinct from one set to nothing.
std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

// A variable that was unset is removed again rather than set to an empty string, which would read
// as a different state.
void Restore(const char* name, const std::optional<std::string>& value) {
  if (value) {
    ::setenv(name, value->c_str(), 1);
  } else {
    ::unsetenv(name);
  }
}

// SDL keeps a variable set in the environment over a hint of its own unless
// the hint overrides it; a variable set to nothing means no choice.
TEST(ChooseWindowDrivers, TheListGoesToSdlOverWhatTheEnvironmentHolds) {
  struct Case {
    const char* variable;
    bool chosenList;  // the list is what the variable names, not the compiled drivers
  };
  const Case cases[] = {{"", false}, {"wayland,x11", true}};
  const std::optional<std::string> driver = Variable("SDL_VIDEODRIVER");
  const std::optional<std::string> runtime = Variable("XDG_RUNTIME_DIR");
  ::unsetenv("XDG_RUNTIME_DIR");  // so Wayland has no socket to look for
  for (const Case& c : cases) {
    ::setenv("SDL_VIDEODRIVER", c.variable, 1);
    std::string error;
    ASSERT_TRUE(ChooseWindowDrivers(error)) << error;
    // With no runtime folder, the named list "wayland,x11" must reach SDL as "x11" although the
    // environment still holds the longer one.
    const std::string hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (c.chosenList) {
      EXPECT_EQ(hint, "x11") << c.variable;
    } else {
      // Which drivers are compiled in depends on the SDL build, so this checks just that some
      // remain and that the windowless ones are gone.
      EXPECT_FALSE(hint.empty());
      EXPECT_EQ(hint.find("dummy"), std::string::npos) << hint;
      EXPECT_EQ(hint.find("offscreen"), std::string::npos) << hint;
    }
    // Clears the hint so that the next case cannot pass on this one's list.
    SDL_ResetHints();
  }
  Restore("SDL_VIDEODRIVER", driver);
  Restore("XDG_RUNTIME_DIR", runtime);
}

}  // namespace
}  // namespace velokin
