// A library's own lines taken off the error stream, and the limit on open
// files named where it stops a connection.
#include "platform/desktop/error_capture.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/desktop/file_limit.h"
#include "tests/support/child_wait.h"

namespace velokin {
namespace {

constexpr std::chrono::seconds Deadline{10};

TEST(ErrorCapture, TakesWhatIsWrittenAndGivesTheStreamBack) {
  std::string taken;
  {
    ErrorCapture capture;
    (void)!::write(2, "Xlib: refused\n", 14);
    taken = capture.Take();
  }
  EXPECT_EQ(taken, "Xlib: refused\n");
  // The stream is the test's own again: a capture after it starts empty.
  ErrorCapture again;
  EXPECT_EQ(again.Take(), "");
}

TEST(FileLimit, NamesTheLimitOnlyWhenFewFilesAreLeft) {
  EXPECT_FALSE(FewFilesLeft().has_value());
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Nothing but the three standard streams and one more may be open.
    for (int fd = 3; fd < 1024; ++fd) {
      ::close(fd);
    }
    const rlimit few{5, 5};
    ::setrlimit(RLIMIT_NOFILE, &few);
    const std::optional<std::string> reason = FewFilesLeft();
    std::_Exit(reason && *reason == "only 5 files may be open at once (ulimit -n)" ? 0 : 1);
  }
  EXPECT_EQ(WaitForChild(child, Deadline), 0);
}

}  // namespace
}  // namespace velokin
