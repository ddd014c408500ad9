// A one-line progress bar on a terminal: the share done, the time taken and
// an estimate of the time left. Draws nothing when the stream is not a
// terminal, so logs and pipes stay clean.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace velokin {

// The bar's text for done of total after elapsedSeconds, without the
// carriage return; width is the bar's own length in cells.
std::string ProgressLine(uint64_t done, uint64_t total, double elapsedSeconds, int width);

class ProgressBar {
 public:
  explicit ProgressBar(std::FILE* stream);
  // Redraws at most ten times a second, and always at the end.
  void Update(uint64_t done, uint64_t total);
  // Ends the line, so what follows starts on a fresh one.
  void Close();

 private:
  std::FILE* stream_;
  bool shown_;
  bool drawn_ = false;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point lastDraw_;
};

}  // namespace velokin
