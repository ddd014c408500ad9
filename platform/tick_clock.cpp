#include "platform/tick_clock.h"

namespace velokin {

uint64_t TicksFromCounts(uint64_t counts, uint64_t countsPerSecond) {
  // Whole seconds and the rest separately, so no product leaves 64 bits:
  // with A = seconds x clock, ticks = A / divisor + the fraction of A's
  // remainder and the rest of a second, both below one divisor's worth.
  const uint64_t seconds = counts / countsPerSecond;
  const uint64_t rest = counts % countsPerSecond;
  const uint64_t whole = seconds * PitInputClockHz;
  const uint64_t carry = (whole % PitDivisor) * countsPerSecond + rest * PitInputClockHz;
  return whole / PitDivisor + carry / (PitDivisor * countsPerSecond);
}

uint64_t CountsAtTick(uint64_t tick, uint64_t countsPerSecond) {
  // ceil(tick x divisor x clock / input clock), split the same way.
  const uint64_t cycles = tick * PitDivisor;
  const uint64_t quotient = cycles / PitInputClockHz;
  const uint64_t remainder = cycles % PitInputClockHz;
  return quotient * countsPerSecond + (remainder * countsPerSecond + PitInputClockHz - 1) / PitInputClockHz;
}

uint64_t TickClock::NsUntilNextTick(uint64_t elapsedNs) const {
  const uint64_t now = originNs_ + elapsedNs;
  const uint64_t tick = TicksFromCounts(now, NanosecondsPerSecond);
  return CountsAtTick(tick + 1, NanosecondsPerSecond) - now;
}

}  // namespace velokin
