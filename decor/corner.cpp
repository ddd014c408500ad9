// Emblem, rays and corner restore, drawn through the pixel and line primitives.
#include "decor/corner.h"

#include <cmath>

#include "common/rounding.h"

namespace velokin {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr int16_t EmblemLeft = 310;
constexpr int16_t EmblemTop = 0;
constexpr int RayCount = 4;
constexpr double RaySpacingRad = Pi / 10.0;    // 18 degrees between rays
constexpr double RayTurnRangeRad = Pi / 10.0;  // the shared turn, within +-9 degrees
constexpr double RayInnerRadius = 13.0;
constexpr double RayOuterRadius = 20.0;
// The rays point away from this spot just right of the top-right pixel.
constexpr double RayCentreX = 320.0;
constexpr double RayCentreY = 0.0;

void RestoreFromBackground(Screen& screen, const Background& background, int16_t x, int16_t y) {
  PutPixel(screen, x, y, BackgroundAt(background, PixelOffset(x, y)));
}

}  // namespace

const std::array<std::array<uint8_t, EmblemSize>, EmblemSize> EmblemBitmap = {{
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {0, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {0, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {0, 0, 1, 1, 1, 1, 1, 1, 1, 1},
    {0, 0, 1, 1, 1, 1, 1, 1, 1, 1},
    {0, 0, 0, 1, 1, 1, 1, 1, 1, 1},
    {0, 0, 0, 0, 0, 1, 1, 1, 1, 1},
    {0, 0, 0, 0, 0, 0, 0, 1, 1, 1},
}};

void EndSnowfall(const SnowState& snow, Screen& screen, const Background& background) {
  for (const Snowflake& flake : snow.flakes) {
    EraseFlake(flake, screen, background);
  }
  for (int row = 0; row < EmblemSize; ++row) {
    for (int column = 0; column < EmblemSize; ++column) {
      if (EmblemBitmap[row][column] == 1) {
        PutPixel(screen, static_cast<int16_t>(EmblemLeft + column), static_cast<int16_t>(EmblemTop + row),
                 EmblemColour);
      }
    }
  }
}

void StepCornerSparkle(Screen& screen, const Background& background, RandomSource& random) {
  // The rays are not remembered; their colour marks them. A picture pixel of
  // that colour in the box is rewritten with itself.
  for (int16_t y = CornerTop; y <= CornerBottom; ++y) {
    for (int16_t x = CornerLeft; x <= CornerRight; ++x) {
      if (GetPixel(screen, x, y) == RayColour) {
        RestoreFromBackground(screen, background, x, y);
      }
    }
  }
  const double turn = (random.RandomReal() - 0.5) * RayTurnRangeRad;
  for (int k = 1; k <= RayCount; ++k) {
    // Angle 0 points straight down, a quarter turn straight left.
    const double angle = k * RaySpacingRad + turn;
    const double s = std::sin(angle);
    const double c = std::cos(angle);
    DrawLine(screen, static_cast<int16_t>(RoundHalfAway(RayCentreX - RayInnerRadius * s)),
             static_cast<int16_t>(RoundHalfAway(RayCentreY + RayInnerRadius * c)),
             static_cast<int16_t>(RoundHalfAway(RayCentreX - RayOuterRadius * s)),
             static_cast<int16_t>(RoundHalfAway(RayCentreY + RayOuterRadius * c)), RayColour);
  }
}

void ClearCorner(Screen& screen, const Background& background) {
  for (int16_t y = CornerTop; y <= CornerBottom; ++y) {
    for (int16_t x = CornerLeft; x <= CornerRight; ++x) {
      RestoreFromBackground(screen, background, x, y);
    }
  }
}

}  // namespace velokin
