// The blinking pixel pair at (90, 131) and (93, 131): now and then both turn
// colour 195 for four iterations and are put back from the picture.
#pragma once

#include <cstdint>

#include "common/random.h"
#include "screen/screen.h"

namespace velokin {

// 0 idle; 4, 3, 2 lit and counting down; 1 lit, restored at this step.
using BlinkState = uint8_t;

// Once per tick. Only the idle state draws a random number: one chance in
// 100 of lighting.
void StepBlink(BlinkState& state, Screen& screen, const Background& background, RandomSource& random);

}  // namespace velokin
