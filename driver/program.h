// The program from start to end on a given platform: graphics mode, the
// seed, the intro, text mode, the farewell. Returns the exit code.
#pragma once

#include <cstdint>

#include "driver/intro_words.h"
#include "platform/platform.h"

namespace velokin {

// Hours x 256 + minutes in the low half, seconds x 256 + hundredths in the
// high half.
constexpr uint32_t SeedFromTimeOfDay(TimeOfDay t) {
  return (static_cast<uint32_t>(t.hours) * 256u + t.minutes) |
         ((static_cast<uint32_t>(t.seconds) * 256u + t.hundredths) << 16u);
}

int RunProgram(Platform& platform, const IntroWords& words = IntroWords());

}  // namespace velokin
