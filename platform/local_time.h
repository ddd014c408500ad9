// The local time of day, as DOS reports it and as the BIOS tick starts from.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace velokin {

constexpr uint64_t NanosecondsPerDay = 86400ull * 1000000000ull;

// Nanoseconds since the last local midnight, from the wall clock.
uint64_t LocalNsSinceMidnight();

// Hours, minutes, seconds and hundredths (cut, not rounded) of a time since
// midnight; nsSinceMidnight is below one day.
TimeOfDay TimeOfDayFromNs(uint64_t nsSinceMidnight);

}  // namespace velokin
