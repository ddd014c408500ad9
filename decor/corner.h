// The top-right corner during the melt: the quarter-disc emblem, four
// flickering rays around it, and the restore of the corner afterwards.
#pragma once

#include <array>
#include <cstdint>

#include "common/random.h"
#include "screen/screen.h"
#include "snow/snowfall.h"

namespace velokin {

constexpr int EmblemSize = 10;
constexpr uint8_t EmblemColour = 2;
constexpr uint8_t RayColour = 3;

// Corner box, both ends inclusive: the ray wipe and ClearCorner cover it.
constexpr int16_t CornerLeft = 295;
constexpr int16_t CornerRight = 319;
constexpr int16_t CornerTop = 0;
constexpr int16_t CornerBottom = 25;

// Row-major, 1 where the emblem has a pixel; row r, column c go to screen
// pixel (310 + c, r), so the disc sits against the top and right edges.
extern const std::array<std::array<uint8_t, EmblemSize>, EmblemSize> EmblemBitmap;

// Erases every flake (coordinates kept for the next snowfall) and draws the
// emblem over whatever lies under it.
void EndSnowfall(const SnowState& snow, Screen& screen, const Background& background);

// Wipes the last rays, found by their colour in the corner box, and draws
// four new ones turned together by one random angle.
void StepCornerSparkle(Screen& screen, const Background& background, RandomSource& random);

// Puts the picture back over the whole corner box, snow and all.
void ClearCorner(Screen& screen, const Background& background);

}  // namespace velokin
