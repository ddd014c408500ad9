// The progress line: share done, time taken, time left.
#include <gtest/gtest.h>

#include <cstdio>

#include "tools/record/progress_bar.h"

namespace velokin {
namespace {

TEST(ProgressLine, ShowsShareElapsedAndWhatIsLeft) {
  struct Case {
    uint64_t done, total;
    double elapsed;
    const char* line;
  };
  const Case cases[] = {
      {0, 3501, 0.0, "[..........]   0%  0:00 elapsed"},
      {1, 4, 2.0, "[##........]  25%  0:02 elapsed, 0:06 left"},
      {1750, 3501, 61.0, "[####......]  49%  1:01 elapsed, 1:01 left"},
      {3501, 3501, 754.4, "[##########] 100%  12:34 elapsed"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProgressLine(c.done, c.total, c.elapsed, 10), c.line) << c.done << "/" << c.total;
  }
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
