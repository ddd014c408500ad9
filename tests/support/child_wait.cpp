/*
 * Polls a forked child every 10 ms without blocking, and kills it once the limit has passed.
 */
#include "tests/support/child_wait.h"

#include <sys/wait.h>

#include <csignal>
#include <thread>

namespace velokin {

int WaitForChild(pid_t child, std::chrono::milliseconds limit) {
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    // The blocking wait after the kill reaps the child, so no zombie is left.
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace velokin
