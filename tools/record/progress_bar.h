// A one-line progress bar on a terminal: the share done, the time taken and
// an estimate of the time left, fitted to the terminal's width. Draws
// nothing when the stream is not a terminal, so logs and pipes stay clean;
// notes go to the stream either way.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace velokin {

// Where the pace is counted from: done frames at seconds after the first
// update.
struct PaceMark {
  uint64_t done;
  double seconds;
};

// The line for done of total, without the carriage return, in at most
// columns - 1 cells (a line that fills the last column wraps on some
// terminals). elapsedSeconds is the time since the first update; the time
// left is estimated from the pace since from, once a second has passed.
std::string ProgressLine(uint64_t done, uint64_t total, double elapsedSeconds, const PaceMark& from, int columns);

class ProgressBar {
 public:
  explicit ProgressBar(std::FILE* stream);
  // Redraws at most ten times a second, and always at the end.
  void Update(uint64_t done, uint64_t total);
  // Ends the line, so what follows starts on a fresh one; the next update
  // starts a new bar with its own clock.
  void Close();
  // A line of its own, such as a warning, between bars.
  void Note(const std::string& text);

 private:
  int Columns() const;

  std::FILE* stream_;
  bool shown_;
  bool drawn_ = false;
  PaceMark from_{0, 0.0};
  bool settled_ = false;  // from_ has moved past the encoders' first second
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point lastDraw_;
};

}  // namespace velokin
