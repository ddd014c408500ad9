// The environment's settings that would hold the start, and what the
// program puts in their place.
#include "platform/desktop/environment_traps.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace velokin {
namespace {

// The map is captured by value, so each returned pointer stays valid only while the lookup object
// holding that copy lives. An unset name gives null, as getenv does, and a name set to "" gives a
// pointer to an empty string, so the two cases stay distinct.
EnvironmentLookup Environment(const std::map<std::string, std::string>& values) {
  return [values](const char* name) -> const char* {
    const auto found = values.find(name);
    return found == values.end() ? nullptr : found->second.c_str();
  };
}

// Stands in for a look at the file system: a path passes only if the case lists it.
PathTest Among(const std::set<std::string>& paths) {
  return [paths](const std::string& path) { return paths.count(path) == 1; };
}

TEST(AuthorityOverride, OnlyARegularFileOrNoneIsLeftToLibXau) {
  struct Case {
    std::map<std::string, std::string> environment;
    // A path missing from this set counts as something else, such as a device or a FIFO.
    std::set<std::string> regularOrMissing;
    const char* expected;  // null: left alone
  };
  // XAUTHORITY is judged before HOME: in the third case /tmp/fifo fails the test, and the
  // acceptable /home/a/.Xauthority does not rescue it, so the override is "".
  const Case cases[] = {
      {{{"XAUTHORITY", "/run/user/1000/xauth"}}, {"/run/user/1000/xauth"}, nullptr},
      {{{"XAUTHORITY", "/dev/zero"}}, {}, ""},
      {{{"XAUTHORITY", "/tmp/fifo"}, {"HOME", "/home/a"}}, {"/home/a/.Xauthority"}, ""},
      {{{"HOME", "/home/a"}}, {"/home/a/.Xauthority"}, nullptr},
      {{{"HOME", "/home/a"}}, {}, ""},  // ~/.Xauthority itself a FIFO
      {{}, {}, nullptr},                // nothing libXau would read
      {{{"XAUTHORITY", ""}}, {}, nullptr},
  };
  for (const Case& c : cases) {
    // Both temporaries are gone before got is read, so the result must not point into the lookup's
    // strings.
    const char* got = AuthorityOverride(Environment(c.environment), Among(c.regularOrMissing));
    if (c.expected == nullptr) {
      EXPECT_EQ(got, nullptr) << AuthorityFile(Environment(c.environment));
    } else {
      ASSERT_NE(got, nullptr) << AuthorityFile(Environment(c.environment));
      EXPECT_STREQ(got, c.expected);
    }
  }
}

TEST(SessionBusOverride, NoBusIsEverLaunched) {
  struct Case {
    std::map<std::string, std::string> environment;
    std::set<std::string> sockets;
    std::string expected;  // "": left alone
  };
  // A non-empty address is kept without testing its socket. Otherwise /run/user/1000 plus "/bus"
  // is tried, and "disabled:" is the answer when that is no socket or no directory is set. An
  // empty address counts as unset.
  const Case cases[] = {
      {{{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus"}}, {}, ""},
      {{{"XDG_RUNTIME_DIR", "/run/user/1000"}}, {"/run/user/1000/bus"}, "unix:path=/run/user/1000/bus"},
      {{{"XDG_RUNTIME_DIR", "/run/user/1000"}}, {}, "disabled:"},
      {{}, {}, "disabled:"},
      {{{"DBUS_SESSION_BUS_ADDRESS", ""}}, {}, "disabled:"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SessionBusOverride(Environment(c.environment), Among(c.sockets)), c.expected);
  }
}

}  // namespace
}  // namespace velokin
