// What a library writes on the error stream while it does one thing, taken
// in place of being shown: Xlib prints an X server's refusal itself, and the
// program says it once, in its own line.
#pragma once

#include <string>

namespace velokin {

class ErrorCapture {
 public:
  // Points the error stream into a pipe; where no pipe can be had, the
  // stream stays as it is and nothing is taken.
  ErrorCapture();
  // Gives the error stream back (when Take has not).
  ~ErrorCapture();
  ErrorCapture(const ErrorCapture&) = delete;
  ErrorCapture& operator=(const ErrorCapture&) = delete;

  // Gives the error stream back and returns what was written to it since,
  // up to what the pipe holds.
  std::string Take();

 private:
  void Restore();

  int saved_ = -1;
  int readEnd_ = -1;
};

}  // namespace velokin
