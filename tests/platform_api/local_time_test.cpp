// The time of day in DOS's fields.
#include <gtest/gtest.h>

#include "platform/local_time.h"

namespace velokin {
namespace {

// Splits nanoseconds since midnight into clock fields, checked at both ends of the day and at the
// edge of a hundredth, and then bounds the host's own clock reading.
TEST(TimeOfDayFromNs, SplitsIntoHoursMinutesSecondsAndHundredths) {
  struct Case {
    uint64_t ns;
    TimeOfDay expected;
  };
  constexpr uint64_t S = 1000000000ull;
  // In the fourth row 345,000,000 ns are 34.5 hundredths, which must come out as 34.
  const Case cases[] = {
      {0, {0, 0, 0, 0}},
      {9999999, {0, 0, 0, 0}},  // hundredths are cut, not rounded
      {10000000, {0, 0, 0, 1}},
      {(13 * 3600 + 7 * 60 + 42) * S + 345000000, {13, 7, 42, 34}},
      {NanosecondsPerDay - 1, {23, 59, 59, 99}},
  };
  for (const Case& c : cases) {
    const TimeOfDay got = TimeOfDayFromNs(c.ns);
    EXPECT_EQ(got.hours, c.expected.hours) << c.ns;
    EXPECT_EQ(got.minutes, c.expected.minutes) << c.ns;
    EXPECT_EQ(got.seconds, c.expected.seconds) << c.ns;
    EXPECT_EQ(got.hundredths, c.expected.hundredths) << c.ns;
  }
}

// The real time can't be predicted, so only its range is checked; a full day's count would already
// be hour 24.
TEST(LocalNsSinceMidnight, LiesWithinTheDay) { EXPECT_LT(LocalNsSinceMidnight(), NanosecondsPerDay); }

}  // namespace
}  // namespace velokin
