#include "platform/desktop/alarm_line.h"

#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace velokin {

namespace {

constexpr int StderrFd = 2;

// Written by the handler, which may only call write and _exit: the line is
// in place before the timer starts, cut to what the buffer holds (more than
// a line quoting outside text can take) and ending in its line feed.
char line[1024];
size_t lineLength = 0;
bool endAfterLine = false;

void WriteLine(int) {
  size_t written = 0;
  while (written < lineLength) {
    const ssize_t n = ::write(StderrFd, line + written, lineLength - written);
    if (n <= 0) {
      break;
    }
    written += static_cast<size_t>(n);
  }
  if (endAfterLine) {
    ::_exit(AlarmEndExitCode);
  }
}

void SetTimer(std::chrono::milliseconds after) {
  itimerval timer{};
  timer.it_value.tv_sec = static_cast<time_t>(after.count() / 1000);
  timer.it_value.tv_usec = static_cast<suseconds_t>(after.count() % 1000 * 1000);
  ::setitimer(ITIMER_REAL, &timer, nullptr);
}

}  // namespace

AlarmLine::AlarmLine(std::chrono::milliseconds after, const std::string& text, Then then) {
  lineLength = std::min(text.size(), sizeof line);
  std::memcpy(line, text.data(), lineLength);
  if (lineLength == sizeof line) {
    line[lineLength - 1] = '\n';
  }
  endAfterLine = then == Then::End;
  struct sigaction action {};
  action.sa_handler = WriteLine;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(SIGALRM, &action, &previous_);
  SetTimer(after);
}

AlarmLine::~AlarmLine() {
  SetTimer(std::chrono::milliseconds(0));
  sigaction(SIGALRM, &previous_, nullptr);
}

}  // namespace velokin
