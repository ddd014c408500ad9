// The snowfall step. The wind is the only floating-point work, once per step;
// every flake moves in 16-bit integers that wrap like the window does.
#include "snow/snowfall.h"

#include "common/rounding.h"

namespace velokin {

namespace {

constexpr int32_t SpawnColumns = 320;
constexpr int32_t SpawnRows = 100;    // InitSnow spreads the flakes over the upper half
constexpr int32_t JitterOdds = 6;     // one flake in six jitters in a step
constexpr int32_t JitterChoices = 3;  // left, none, right
constexpr int32_t PileOdds = 2;       // half the stopped flakes leave a pile pixel
constexpr double WindGustRange = 1.0 / 8.0;
constexpr double WindLimit = 1.0;

// Flake coordinates are unsigned, the pixel calls signed; both wrap the same.
inline int16_t Coordinate(uint16_t value) { return static_cast<int16_t>(value); }

}  // namespace

void InitSnow(SnowState& snow, Screen& screen, RandomSource& random) {
  // All columns are drawn before any row; the draw order is part of a replay.
  for (Snowflake& flake : snow.flakes) {
    flake.x = static_cast<uint16_t>(random.RandomInt(SpawnColumns));
  }
  for (Snowflake& flake : snow.flakes) {
    flake.y = static_cast<uint16_t>(random.RandomInt(SpawnRows));
  }
  snow.wind = WindState{0.0, 0.0};
  for (int step = 0; step < InitSnowPreSteps; ++step) {
    StepSnow(snow, false, screen, nullptr, random);
  }
}

void StepSnow(SnowState& snow, bool draw, Screen& screen, const Background* background, RandomSource& random) {
  const int16_t shift = StepWind(snow.wind, random);
  for (Snowflake& flake : snow.flakes) {
    if (draw) {
      EraseFlake(flake, screen, *background);
    }
    const Snowflake previous = flake;
    flake.y = static_cast<uint16_t>(flake.y + 1);
    flake.x = static_cast<uint16_t>(flake.x + shift + FlakeJitter(random));
    if (GetPixel(screen, Coordinate(flake.x), Coordinate(flake.y)) <= HighestFallThroughColour) {
      if (draw) {
        DrawFlake(flake, screen);
      }
    } else if (SlideFlake(flake, screen)) {
      if (draw) {
        DrawFlake(flake, screen);
      }
    } else {
      // The pile pixel goes where the flake was, above the pixel that stopped
      // it, so heaps grow upward from the surface.
      if (draw && random.RandomInt(PileOdds) == 0) {
        const auto colour = static_cast<uint8_t>(FirstPileColour + random.RandomInt(PileColourCount));
        PutPixel(screen, Coordinate(previous.x), Coordinate(previous.y), colour);
      }
      RespawnFlake(flake, random);
    }
  }
}

int16_t StepWind(WindState& wind, RandomSource& random) {
  const int32_t before = RoundHalfAway(wind.position);
  wind.velocity += (random.RandomReal() - 0.5) * WindGustRange;
  if (wind.velocity > WindLimit) {
    wind.velocity = WindLimit;
  }
  if (wind.velocity < -WindLimit) {
    wind.velocity = -WindLimit;
  }
  wind.position += wind.velocity;
  const int32_t after = RoundHalfAway(wind.position);
  return static_cast<int16_t>(before - after);
}

int16_t FlakeJitter(RandomSource& random) {
  if (random.RandomInt(JitterOdds) != 0) {
    return 0;
  }
  return static_cast<int16_t>(random.RandomInt(JitterChoices) - 1);
}

bool SlideFlake(Snowflake& flake, const Screen& screen) {
  // Left before right, near before far. The columns wrap across the row ends
  // like every other access.
  static constexpr int16_t Offsets[] = {-1, 1, -2, 2};
  for (const int16_t offset : Offsets) {
    const auto column = static_cast<uint16_t>(flake.x + offset);
    if (GetPixel(screen, Coordinate(column), Coordinate(flake.y)) < SlideTargetLimit) {
      flake.x = column;
      return true;
    }
  }
  return false;
}

void RespawnFlake(Snowflake& flake, RandomSource& random) {
  flake.x = static_cast<uint16_t>(random.RandomInt(SpawnColumns));
  flake.y = 0;
}

void DrawFlake(const Snowflake& flake, Screen& screen) {
  PutPixel(screen, Coordinate(flake.x), Coordinate(flake.y), FlakeColour);
}

void EraseFlake(const Snowflake& flake, Screen& screen, const Background& background) {
  const int16_t x = Coordinate(flake.x);
  const int16_t y = Coordinate(flake.y);
  PutPixel(screen, x, y, BackgroundAt(background, PixelOffset(x, y)));
}

}  // namespace velokin
