// The progress line: share done, time taken, time left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "tools/record/progress_bar.h"

namespace velokin {
namespace {

TEST(ProgressLine, ShowsShareElapsedAndWhatIsLeft) {
  struct Case {
    uint64_t done, total;
    double elapsed;
    PaceMark from;
    const char* line;
  };
  const Case cases[] = {
      {0, 3501, 0.0, {0, 0.0}, "   0%  0:00 elapsed"},
      {1, 4, 2.0, {0, 0.0}, "  25%  0:02 elapsed, 0:06 left"},
      {1750, 3501, 61.0, {0, 0.0}, "  49%  1:01 elapsed, 1:01 left"},
      {3501, 3501, 754.4, {0, 0.0}, " 100%  12:34 elapsed"},
      // The pace counts from its mark: the frames taken in faster before it
      // (an encoder filling its look-ahead) take no part.
      {2000, 4000, 10.0, {1000, 0.0}, "  50%  0:10 elapsed, 0:20 left"},
      {1000, 4000, 11.0, {500, 1.0}, "  25%  0:11 elapsed, 1:00 left"},
      // Under a second past the mark the pace says too little.
      {10, 3501, 0.4, {0, 0.0}, "   0%  0:00 elapsed"},
      {200, 3501, 1.5, {100, 1.0}, "   5%  0:02 elapsed"},
  };
  for (const Case& c : cases) {
    // A wide terminal: the whole 30-cell bar, then the figures.
    const auto filled = static_cast<size_t>(30 * c.done / c.total);
    EXPECT_EQ(ProgressLine(c.done, c.total, c.elapsed, c.from, 80),
              "[" + std::string(filled, '#') + std::string(30 - filled, '.') + "]" + c.line)
        << c.done << "/" << c.total;
  }
}

TEST(ProgressLine, FitsInANarrowTerminalWithoutWrapping) {
  for (int columns : {80, 50, 41, 30, 20, 1}) {
    const std::string line = ProgressLine(1750, 3501, 61.0, {0, 0.0}, columns);
    EXPECT_LE(static_cast<int>(line.size()), std::max(columns - 1, 0)) << columns << ": " << line;
  }
  EXPECT_EQ(ProgressLine(1750, 3501, 61.0, {0, 0.0}, 50), "[########.........]  49%  1:01 elapsed, 1:01 left");
  EXPECT_EQ(ProgressLine(1750, 3501, 61.0, {0, 0.0}, 30), "49%  1:01 elapsed, 1:01 left");
}

TEST(ProgressLine, TheBarKeepsItsWidthWhenTheTimeLeftComes) {
  const std::string before = ProgressLine(10, 3501, 0.4, {0, 0.0}, 50);
  const std::string after = ProgressLine(40, 3501, 1.2, {0, 0.0}, 50);
  ASSERT_NE(after.find("left"), std::string::npos);
  EXPECT_EQ(before.find(']'), after.find(']')) << before << "\n" << after;
}

TEST(ProgressBar, DrawsNothingWhereTheStreamIsNoTerminal) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  ProgressBar bar(file);
  bar.Update(1, 2);
  bar.Update(2, 2);
  bar.Close();
  EXPECT_EQ(std::ftell(file), 0L);
  std::fclose(file);
}

}  // namespace
}  // namespace velokin
