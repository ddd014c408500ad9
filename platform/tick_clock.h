// The BIOS tick, derived from a monotonic clock. The PC timer divides its
// 1,193,182 Hz input clock by 65,536 for the BIOS tick, about 18.2065 a
// second; the count since midnight is elapsed time times that ratio, worked
// out afresh from the clock at every read so no rounding accumulates.
#pragma once

#include <cstdint>

namespace velokin {

constexpr uint64_t PitInputClockHz = 1193182;
constexpr uint64_t PitDivisor = 65536;
constexpr uint64_t NanosecondsPerSecond = 1000000000;

// floor(counts x PitInputClockHz / (PitDivisor x countsPerSecond)), exact in
// 64-bit integers for every count of a clock faster than the PIT's input
// clock and up to 10^12 counts a second.
uint64_t TicksFromCounts(uint64_t counts, uint64_t countsPerSecond);

// The first count at which TicksFromCounts reaches tick. Exact for ticks
// below 2^38 at nanosecond counts (thousands of years).
uint64_t CountsAtTick(uint64_t tick, uint64_t countsPerSecond);

// The tick count of a run that started sinceMidnightNs after local midnight.
// The count goes on past the next midnight instead of starting again from 0:
// a count that jumps back would leave the main loop unpaced for the rest of
// the run.
class TickClock {
 public:
  explicit TickClock(uint64_t sinceMidnightNs) : originNs_(sinceMidnightNs) {}

  uint32_t TickAt(uint64_t elapsedNs) const {
    return static_cast<uint32_t>(TicksFromCounts(originNs_ + elapsedNs, NanosecondsPerSecond));
  }

  // Time from elapsedNs to the next tick: more than 0, at most one tick.
  uint64_t NsUntilNextTick(uint64_t elapsedNs) const;

 private:
  uint64_t originNs_;
};

}  // namespace velokin
