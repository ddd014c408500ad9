// The watchdog ends a program whose main thread never reads the break; and
// the X server is asked with a deadline, so one that never answers cannot
// hold the start. Each in a child process, whose end is the result.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/desktop/break_watchdog.h"
#include "platform/sdl/x11_answer.h"
#include "platform/signal_guard.h"
#include "tests/support/child_wait.h"

namespace velokin {
namespace {

constexpr auto Deadline = std::chrono::seconds(20);  // tells a hang from an end
constexpr int WokeAndEnded = 42;

volatile std::sig_atomic_t woken = 0;
void Wake() { woken = 1; }
[[noreturn]] void End() { std::_Exit(woken == 1 ? WokeAndEnded : 1); }

TEST(BreakWatchdog, EndsAProgramHeldAwayFromTheBreak) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SignalGuard guard;
    std::string error;
    if (!StartBreakWatchdog(Wake, End, error, std::chrono::milliseconds(50))) {
      std::_Exit(2);
    }
    std::raise(SIGTERM);
    for (;;) {
      ::pause();  // a main thread that never looks at the flag
    }
  }
  EXPECT_EQ(WaitForChild(child, Deadline), WokeAndEnded);
}

TEST(BreakWatchdog, SleepsWithoutABreak) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SignalGuard guard;
    std::string error;
    if (!StartBreakWatchdog(Wake, End, error, std::chrono::milliseconds(1))) {
      std::_Exit(2);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::_Exit(0);
  }
  EXPECT_EQ(WaitForChild(child, Deadline), 0);
}

// A listening socket in the X server's place that never accepts: the
// connection is queued, its setup never answered.
TEST(X11Question, ASocketThatNeverAnswersIsSilentAtTheDeadline) {
  ::mkdir("/tmp/.X11-unix", 01777);
  int number = 900;
  while (::access(("/tmp/.X" + std::to_string(number) + "-lock").c_str(), F_OK) == 0 ||
         ::access(("/tmp/.X11-unix/X" + std::to_string(number)).c_str(), F_OK) == 0) {
    ++number;
  }
  const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  path.copy(address.sun_path, path.size());
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
  ASSERT_EQ(::listen(listener, 4), 0);
  {
    X11Question question;
    EXPECT_EQ(question.Ask(":" + std::to_string(number), std::chrono::milliseconds(300)), X11Answer::Silent);
  }
  ::close(listener);
  ::unlink(path.c_str());
}

TEST(X11Question, NoServerThereRefuses) {
  X11Question question;
  EXPECT_EQ(question.Ask(":65000", std::chrono::seconds(10)), X11Answer::Refuses);
}

}  // namespace
}  // namespace velokin
