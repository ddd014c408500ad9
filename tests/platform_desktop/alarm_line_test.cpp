// The line a long wait gets, and the end of a wait that has a bound.
#include "platform/desktop/alarm_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/desktop/helper_thread.h"
#include "tests/support/child_wait.h"

namespace velokin {
namespace {

constexpr std::chrono::seconds Deadline{10};

// The child's error stream into a pipe; what it wrote, once it has ended.
struct Child {
  pid_t pid = -1;
  int errors = -1;
};

std::string ReadAll(int fd) {
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return text;
}

template <typename Job>
Child Fork(Job job) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) {
    return {};
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipeFds[1], 2);
    ::close(pipeFds[0]);
    job();
    std::_Exit(0);
  }
  ::close(pipeFds[1]);
  return {pid, pipeFds[0]};
}

// A read that the alarm interrupts goes on, and gets what comes later.
TEST(AlarmLine, SaysWhatTheWaitIsForAndTheWaitGoesOn) {
  const Child child = Fork([] {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
      std::_Exit(3);
    }
    std::string error;
    StartHelperThread(
        [fd = pipeFds[1]] {
          std::this_thread::sleep_for(std::chrono::milliseconds(300));
          (void)!::write(fd, "x", 1);
        },
        error);
    const AlarmLine line(std::chrono::milliseconds(50), "waiting\n", AlarmLine::Then::WaitOn);
    char got = 0;
    std::_Exit(::read(pipeFds[0], &got, 1) == 1 && got == 'x' ? 0 : 4);
  });
  ASSERT_GE(child.pid, 0);
  EXPECT_EQ(WaitForChild(child.pid, Deadline), 0);
  EXPECT_EQ(ReadAll(child.errors), "waiting\n");
}

TEST(AlarmLine, EndsAWaitThatHasABound) {
  const Child child = Fork([] {
    const AlarmLine line(std::chrono::milliseconds(50), "given up\n", AlarmLine::Then::End);
    ::pause();
  });
  ASSERT_GE(child.pid, 0);
  EXPECT_EQ(WaitForChild(child.pid, Deadline), AlarmEndExitCode);
  EXPECT_EQ(ReadAll(child.errors), "given up\n");
}

TEST(AlarmLine, SaysNothingWhenTheWaitEndsInTime) {
  const Child child = Fork([] {
    { const AlarmLine line(std::chrono::milliseconds(100), "too late\n", AlarmLine::Then::End); }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  });
  ASSERT_GE(child.pid, 0);
  EXPECT_EQ(WaitForChild(child.pid, Deadline), 0);
  EXPECT_EQ(ReadAll(child.errors), "");
}

}  // namespace
}  // namespace velokin
