// The BIOS tick as a host reads it: the tick clock started at the local time
// of day the host came up, advanced by the monotonic clock, so a change of
// the wall clock during the run never moves the tick.
#pragma once

#include <chrono>
#include <cstdint>

#include "platform/tick_clock.h"

namespace velokin {

class HostClock {
 public:
  explicit HostClock(uint64_t sinceMidnightNs) : start_(std::chrono::steady_clock::now()), clock_(sinceMidnightNs) {}

  // Time since the host came up.
  uint64_t ElapsedNs() const {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start_).count());
  }
  uint32_t Tick() const { return clock_.TickAt(ElapsedNs()); }
  // More than 0, at most one tick.
  uint64_t NsUntilNextTick() const { return clock_.NsUntilNextTick(ElapsedNs()); }

 private:
  std::chrono::steady_clock::time_point start_;
  TickClock clock_;
};

}  // namespace velokin
