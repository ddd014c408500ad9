#include "tools/record/progress_bar.h"

#include <unistd.h>

#include <cmath>

namespace velokin {

namespace {

constexpr int BarCells = 30;
constexpr auto RedrawInterval = std::chrono::milliseconds(100);

std::string Clock(double seconds) {
  const auto whole = static_cast<long>(std::lround(seconds));
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  return text;
}

}  // namespace

std::string ProgressLine(uint64_t done, uint64_t total, double elapsedSeconds, int width) {
  const double share = total == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
  const int filled = static_cast<int>(share * width);
  std::string line = "[" + std::string(static_cast<size_t>(filled), '#') + std::string(static_cast<size_t>(width - filled), '.') + "]";
  char numbers[96];
  std::snprintf(numbers, sizeof numbers, " %3d%%  %s elapsed", static_cast<int>(share * 100.0),
                Clock(elapsedSeconds).c_str());
  line += numbers;
  if (done > 0 && done < total) {
    line += ", " + Clock(elapsedSeconds * static_cast<double>(total - done) / static_cast<double>(done)) + " left";
  }
  return line;
}

ProgressBar::ProgressBar(std::FILE* stream)
    : stream_(stream), shown_(isatty(fileno(stream)) == 1), start_(std::chrono::steady_clock::now()) {}

void ProgressBar::Update(uint64_t done, uint64_t total) {
  if (!shown_) {
    return;
  }
  const auto now = std::chrono::steady_clock::now();
  if (drawn_ && done < total && now - lastDraw_ < RedrawInterval) {
    return;
  }
  lastDraw_ = now;
  drawn_ = true;
  const std::chrono::duration<double> elapsed = now - start_;
  // Clears to the end of the line, so a shorter line leaves no tail.
  std::fprintf(stream_, "\r%s\033[K", ProgressLine(done, total, elapsed.count(), BarCells).c_str());
  std::fflush(stream_);
}

void ProgressBar::Close() {
  if (drawn_) {
    std::fputc('\n', stream_);
    drawn_ = false;
  }
}

}  // namespace velokin
