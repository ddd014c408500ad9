// Reals become integers by rounding to the nearest, halves away from zero.
#pragma once

#include <cmath>
#include <cstdint>

namespace velokin {

inline int32_t RoundHalfAway(double value) { return static_cast<int32_t>(std::round(value)); }

}  // namespace velokin
