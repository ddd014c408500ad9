/*
 * Swaps descriptor 2 for a pipe's write end, keeps a duplicate of the old one, and swaps back
 * before the pipe is read.
 */
#include "platform/desktop/error_capture.h"

#include <fcntl.h>
#include <unistd.h>

namespace velokin {

namespace {

constexpr int StderrFd = 2;

}  // namespace

ErrorCapture::ErrorCapture() {
  int ends[2];
  // Non-blocking, so a full pipe fails a write instead of hanging it: nothing drains the pipe
  // until Take.
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
    return;
  }
  saved_ = ::fcntl(StderrFd, F_DUPFD_CLOEXEC, 0);
  if (saved_ < 0 || ::dup2(ends[1], StderrFd) < 0) {
    if (saved_ >= 0) {
      ::close(saved_);
      saved_ = -1;
    }
    ::close(ends[0]);
  } else {
    readEnd_ = ends[0];
  }
  ::close(ends[1]);
}

ErrorCapture::~ErrorCapture() {
  Restore();
  if (readEnd_ >= 0) {
    ::close(readEnd_);
  }
}

void ErrorCapture::Restore() {
  if (saved_ >= 0) {
    ::dup2(saved_, StderrFd);
    ::close(saved_);
    saved_ = -1;
  }
}

std::string ErrorCapture::Take() {
  Restore();
  std::string text;
  char buffer[512];
  for (ssize_t n; readEnd_ >= 0 && (n = ::read(readEnd_, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<size_t>(n));
  }
  return text;
}

}  // namespace velokin
