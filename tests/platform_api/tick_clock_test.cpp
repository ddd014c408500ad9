// The BIOS tick from elapsed time: exact, derived, and free of overflow.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/tick_clock.h"

namespace velokin {
namespace {

// Checks the whole-number conversion between elapsed counts and BIOS ticks, then the clock built
// on it. TicksFromCounts is held against worked values and against the same formula in 128 bits,
// and CountsAtTick against TicksFromCounts as its inverse. TickClock adds a starting time of day,
// and its waits are checked through its own TickAt.
__extension__ typedef unsigned __int128 Wide;

// The largest count times 1,193,182 needs about 85 bits, so the product is made wide before the
// division. The division rounds down: a tick counts only once it is complete.
uint64_t ReferenceTicks(uint64_t counts, uint64_t countsPerSecond) {
  return static_cast<uint64_t>(static_cast<Wide>(counts) * PitInputClockHz /
                               (static_cast<Wide>(PitDivisor) * countsPerSecond));
}

constexpr uint64_t NsPerSecond = NanosecondsPerSecond;

TEST(TicksFromCounts, ADayHasItsTicksAtThePitRate) {
  // 86,400 s x 1,193,182 / 65,536 = 1,573,042.4 (the BIOS rolls over two
  // ticks early, at 1,573,040).
  EXPECT_EQ(TicksFromCounts(86400 * NsPerSecond, NsPerSecond), 1573042u);
  EXPECT_EQ(TicksFromCounts(86400 * NsPerSecond - 1, NsPerSecond), 1573042u);
}

TEST(TicksFromCounts, RateHoldsOverShortAndLongSpans) {
  struct Case {
    uint64_t seconds;
    uint64_t ticks;
  };
  // The fraction of a tick must not be lost on the way: a minute has 1,092 ticks, not 60 times the
  // 18 of one second.
  const Case cases[] = {
      {0, 0}, {1, 18}, {10, 182}, {60, 1092}, {3600, 65543}, {7 * 86400, 11011298}, {365ull * 86400, 574160576},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TicksFromCounts(c.seconds * NsPerSecond, NsPerSecond), c.ticks) << c.seconds << " s";
    // The same span in a coarser unit must give the same ticks.
    EXPECT_EQ(TicksFromCounts(c.seconds * 1000, 1000), c.ticks) << c.seconds << " s in ms";
  }
}

TEST(TicksFromCounts, FirstTickFallsAfterOnePitPeriodOfTheDivisor) {
  // 65,536 / 1,193,182 s = 54,925,401.6 ns.
  EXPECT_EQ(TicksFromCounts(54925401, NsPerSecond), 0u);
  EXPECT_EQ(TicksFromCounts(54925402, NsPerSecond), 1u);
}

TEST(TicksFromCounts, MatchesWideArithmeticUpToTheTopOfSixtyFourBits) {
  const uint64_t clocks[] = {NsPerSecond, 10000000, 1193183, 3579545, 1000000000000ull};
  uint64_t counts = 1;
  for (int step = 0; step < 2000; ++step) {
    for (uint64_t clock : clocks) {
      ASSERT_EQ(TicksFromCounts(counts, clock), ReferenceTicks(counts, clock)) << counts << " at " << clock;
    }
    // Unsigned overflow wraps by definition. The counts start 1, 12348, 49389 and soon reach every
    // magnitude.
    counts = counts * 3 + 12345;  // wraps through the whole range
  }
  // The sequence need not hit the very largest count, so it is tried separately.
  for (uint64_t clock : clocks) {
    EXPECT_EQ(TicksFromCounts(UINT64_MAX, clock), ReferenceTicks(UINT64_MAX, clock)) << clock;
  }
}

TEST(CountsAtTick, IsTheFirstCountOfEachTick) {
  // Tick 0 is left out because no count comes before its first. The values on either side of 2^32
  // would expose a 32-bit step, and 2^37 ticks are about 7.5e18 ns, still within 64 bits.
  for (uint64_t tick : {1ull, 2ull, 18ull, 1573042ull, 4294967295ull, 4294967296ull, 1ull << 37}) {
    const uint64_t at = CountsAtTick(tick, NsPerSecond);
    EXPECT_EQ(TicksFromCounts(at, NsPerSecond), tick) << tick;
    EXPECT_EQ(TicksFromCounts(at - 1, NsPerSecond), tick - 1) << tick;
  }
}

TEST(TickClock, StartsAtTheTickOfTheTimeOfDay) {
  const uint64_t noon = 12ull * 3600 * NsPerSecond;
  const TickClock clock(noon);
  EXPECT_EQ(clock.TickAt(0), 786521u);  // 43,200 s of ticks
  // The start and the elapsed time are added first and converted once; converting each alone could
  // drop a tick between them.
  EXPECT_EQ(clock.TickAt(NsPerSecond), TicksFromCounts(noon + NsPerSecond, NsPerSecond));
}

TEST(TickClock, CountsOnPastMidnight) {
  const TickClock clock(86400 * NsPerSecond - NsPerSecond);  // 23:59:59
  EXPECT_EQ(clock.TickAt(0), 1573024u);
  EXPECT_EQ(clock.TickAt(2 * NsPerSecond), 1573060u);  // no fall back to 0
}

TEST(TickClock, WaitsExactlyUntilTheNextTick) {
  const TickClock clock(123456789);
  // From the start at 123,456,789 ns the third tick is due at 164,776,204 ns, a wait of
  // 41,319,415.
  for (uint64_t elapsed : {0ull, 1ull, 54925401ull, 999999999ull, 86400ull * NsPerSecond}) {
    const uint64_t wait = clock.NsUntilNextTick(elapsed);
    EXPECT_GT(wait, 0u) << elapsed;
    // A tick lasts no whole number of nanoseconds, so the longest wait is its length rounded up.
    EXPECT_LE(wait, 54925402u) << elapsed;
    EXPECT_EQ(clock.TickAt(elapsed + wait), clock.TickAt(elapsed) + 1) << elapsed;
    EXPECT_EQ(clock.TickAt(elapsed + wait - 1), clock.TickAt(elapsed)) << elapsed;
  }
}

}  // namespace
}  // namespace velokin
