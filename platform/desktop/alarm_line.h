// A line on the error stream when a wait that the program cannot cut short
// itself (a library's connection, the open of a FIFO) lasts too long: a
// timer's signal writes it from its handler, so it comes whatever the main
// thread is held in, and no thread is needed for it.
#pragma once

#include <signal.h>

#include <chrono>
#include <string>

namespace velokin {

class AlarmLine {
 public:
  enum class Then {
    WaitOn,  // the line says what the program waits for; the wait goes on
    End,     // the line says why the program gives up; it ends with code 1
  };

  // Once after, unless the alarm line is gone by then. The wait that the
  // signal interrupts starts again by itself.
  AlarmLine(std::chrono::milliseconds after, const std::string& line, Then then);
  // Cancels the alarm and puts the previous handler back.
  ~AlarmLine();
  AlarmLine(const AlarmLine&) = delete;
  AlarmLine& operator=(const AlarmLine&) = delete;

 private:
  struct sigaction previous_ {};
};

// The exit code of an end by an alarm line.
constexpr int AlarmEndExitCode = 1;

}  // namespace velokin
