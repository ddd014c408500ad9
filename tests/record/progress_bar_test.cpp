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
    uint64_t done, total, firstDone;
    double elapsed;
    const char* line;
  };
  const Case cases[] = {
      {0, 3501, 0, 0.0, "   0%  0:00 elapsed"},
      {1, 4, 0, 2.0, "  25%  0:02 elapsed, 0:06 left"},
      {1750, 3501, 0, 61.0, "  49%  1:01 elapsed, 1:01 left"},
      {3501, 3501, 0, 754.4, " 100%  12:34 elapsed"},
      // The pace counts from the first update: the set-up before it and the
      // frames done by then take no part.
      {2000, 4000, 1000, 10.0, "  50%  0:10 elapsed, 0:20 left"},
      // Under a second the pace says too little.
      {10, 3501, 0, 0.4, "   0%  0:00 elapsed"},
  };
  for (const Case& c : cases) {
    // A wide terminal: the whole 30-cell bar, then the figures.
    const auto filled = static_cast<size_t>(30 * c.done / c.total);
    EXPECT_EQ(ProgressLine(c.done, c.total, c.firstDone, c.elapsed, 80),
              "[" + std::string(filled, '#') + std::string(30 - filled, '.') + "]" + c.line)
        << c.done << "/" << c.total;
  }
}

TEST(ProgressLine, FitsInANarrowTerminalWithoutWrapping) {
  for (int columns : {80, 50, 41, 30, 20, 1}) {
    const std::string line = ProgressLine(1750, 3501, 0, 61.0, columns);
    EXPECT_LE(static_cast<int>(line.size()), std::max(columns - 1, 0)) << columns << ": " << line;
  }
  EXPECT_EQ(ProgressLine(1750, 3501, 0, 61.0, 50), "[########.........]  49%  1:01 elapsed, 1:01 left");
  EXPECT_EQ(ProgressLine(1750, 3501, 0, 61.0, 30), "49%  1:01 elapsed, 1:01 left");
}

TEST(ProgressLine, TheBarKeepsItsWidthWhenTheTimeLeftComes) {
  const std::string before = ProgressLine(10, 3501, 0, 0.4, 50);
  const std::string after = ProgressLine(40, 3501, 0, 1.2, 50);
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
