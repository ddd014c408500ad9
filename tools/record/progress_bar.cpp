#include "tools/record/progress_bar.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace velokin {

namespace {

constexpr int WidestBar = 30;
constexpr int NarrowestBar = 5;
constexpr int FallbackColumns = 80;
constexpr auto RedrawInterval = std::chrono::milliseconds(100);
// Before a second has passed the pace says little.
constexpr double LeastSecondsForAnEstimate = 1.0;
// The pace is counted from this long after the first frame: until then an
// encoder takes frames into its look-ahead faster than it codes them (x264
// about a fifth faster than its steady pace), and the set-up costs more.
constexpr double SettlingSeconds = 1.0;

std::string Clock(double seconds) {
  const auto whole = static_cast<long>(std::lround(seconds));
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  return text;
}

}  // namespace

std::string ProgressLine(uint64_t done, uint64_t total, double elapsedSeconds, const PaceMark& from, int columns) {
  const double share = total == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
  char numbers[96];
  std::snprintf(numbers, sizeof numbers, " %3d%%  %s elapsed", static_cast<int>(share * 100.0),
                Clock(elapsedSeconds).c_str());
  std::string text = numbers;
  // Room is kept for the time left while it is not yet known, so the bar
  // keeps its width when it comes.
  int reserved = static_cast<int>(std::strlen(", 0:00 left"));
  const double paced = elapsedSeconds - from.seconds;
  if (done < total && done > from.done && paced >= LeastSecondsForAnEstimate) {
    const double pace = paced / static_cast<double>(done - from.done);
    text += ", " + Clock(pace * static_cast<double>(total - done)) + " left";
    reserved = 0;
  }
  const int room = columns - 1 - static_cast<int>(text.size()) - reserved - 2;
  if (room < NarrowestBar) {
    return text.substr(text.find_first_not_of(' '), static_cast<size_t>(std::max(columns - 1, 0)));
  }
  const int width = std::min(room, WidestBar);
  const int filled = static_cast<int>(share * width);
  return "[" + std::string(static_cast<size_t>(filled), '#') + std::string(static_cast<size_t>(width - filled), '.') +
         "]" + text;
}

ProgressBar::ProgressBar(std::FILE* stream) : stream_(stream), shown_(isatty(fileno(stream)) == 1) {}

int ProgressBar::Columns() const {
  winsize size{};
  if (ioctl(fileno(stream_), TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
    return size.ws_col;
  }
  return FallbackColumns;
}

void ProgressBar::Update(uint64_t done, uint64_t total) {
  if (!shown_) {
    return;
  }
  const auto now = std::chrono::steady_clock::now();
  if (!drawn_) {
    start_ = now;
    from_ = PaceMark{done, 0.0};
    settled_ = false;
  } else if (done < total && now - lastDraw_ < RedrawInterval) {
    return;
  }
  lastDraw_ = now;
  drawn_ = true;
  const std::chrono::duration<double> elapsed = now - start_;
  if (!settled_ && elapsed.count() >= SettlingSeconds) {
    from_ = PaceMark{done, elapsed.count()};
    settled_ = true;
  }
  // Clears to the end of the line, so a shorter line leaves no tail; the
  // terminal's width is asked each time, so a resized window keeps one line.
  std::fprintf(stream_, "\r%s\033[K", ProgressLine(done, total, elapsed.count(), from_, Columns()).c_str());
  std::fflush(stream_);
}

void ProgressBar::Close() {
  if (drawn_) {
    std::fputc('\n', stream_);
    drawn_ = false;
  }
}

void ProgressBar::Note(const std::string& text) {
  Close();
  std::fprintf(stream_, "velokin_record: %s\n", text.c_str());
  std::fflush(stream_);
}

}  // namespace velokin
