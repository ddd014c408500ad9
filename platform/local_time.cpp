/*
 * Takes one reading of the wall clock, so that the whole second and its fraction belong to the
 * same instant, and splits such a count into clock fields by integer division.
 */
#include "platform/local_time.h"

#include <chrono>
#include <ctime>

namespace velokin {

uint64_t LocalNsSinceMidnight() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  // This yields the reading of the local clock; on a day when the clocks change it differs from
  // the time elapsed since midnight.
  localtime_r(&seconds, &local);
  auto subsecond = now - std::chrono::system_clock::from_time_t(seconds);
  if (subsecond < std::chrono::system_clock::duration::zero()) {
    subsecond = std::chrono::system_clock::duration::zero();  // to_time_t rounded up
  }
  // A leap second reads as 60; it counts as the last of the day's seconds.
  const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
  const uint64_t wholeSeconds = static_cast<uint64_t>(local.tm_hour) * 3600u +
                                static_cast<uint64_t>(local.tm_min) * 60u + static_cast<uint64_t>(second);
  return wholeSeconds * 1000000000ull +
         static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(subsecond).count());
}

TimeOfDay TimeOfDayFromNs(uint64_t nsSinceMidnight) {
  // 3,723,450,000,000 ns are 372,345 hundredths and 3,723 whole seconds, which gives 1:02:03.45.
  // Below one day the hour is at most 23.
  const uint64_t hundredths = nsSinceMidnight / 10000000u;
  const uint64_t seconds = hundredths / 100u;
  return TimeOfDay{static_cast<uint8_t>(seconds / 3600u), static_cast<uint8_t>(seconds / 60u % 60u),
                   static_cast<uint8_t>(seconds % 60u), static_cast<uint8_t>(hundredths % 100u)};
}

}  // namespace velokin
