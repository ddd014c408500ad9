// Falling snow: 256 flakes in one wandering wind. A flake that hits a solid
// pixel slides off sideways or comes to rest, sometimes leaving piled snow,
// and starts again at the top.
#pragma once

#include <array>
#include <cstdint>

#include "common/random.h"
#include "screen/screen.h"

namespace velokin {

constexpr int FlakeCount = 256;
constexpr uint8_t FlakeColour = 1;
constexpr uint8_t FirstPileColour = 247;  // piled snow is 247..254
constexpr int32_t PileColourCount = 8;
constexpr uint8_t HighestFallThroughColour = 128;  // anything above stops a flake
constexpr uint8_t SlideTargetLimit = 128;          // a flake slides only onto colours below
constexpr int InitSnowPreSteps = 151;

struct Snowflake {
  uint16_t x;  // column; wraps modulo 65,536, never clamped
  uint16_t y;  // row; wraps modulo 65,536, never clamped
};

struct WindState {
  double velocity;  // -1..+1 after every wind step
  double position;  // running sum of the velocities
};

struct SnowState {
  std::array<Snowflake, FlakeCount> flakes;
  WindState wind;
};

// Places the flakes at random, calms the wind and runs the fall 151 steps
// ahead without drawing. Reads the Screen only; no Background is needed.
void InitSnow(SnowState& snow, Screen& screen, RandomSource& random);

// One wind step, then every flake moves one row down. With draw false only
// GetPixel is used and no pile pixels are made, and background may be null;
// with draw true each flake is erased, moved and drawn again.
void StepSnow(SnowState& snow, bool draw, Screen& screen, const Background* background, RandomSource& random);

// The whole-pixel sideways shift every flake takes this step: the change of
// the rounded position, sign reversed, so a positive velocity blows left.
// Usually -1..+1; 2 in size when a full step crosses a half from -0.5 or +0.5.
int16_t StepWind(WindState& wind, RandomSource& random);

// -1, 0 or +1; one draw, or two when the flake jitters.
int16_t FlakeJitter(RandomSource& random);

// Tries the columns x-1, x+1, x-2, x+2 of the flake's row and moves the flake
// to the first one that is free (colour below 128). False leaves x as it was.
bool SlideFlake(Snowflake& flake, const Screen& screen);

// Back to row 0 at a random column, undrawn: its next step erases that place
// and draws it on row 1.
void RespawnFlake(Snowflake& flake, RandomSource& random);

void DrawFlake(const Snowflake& flake, Screen& screen);

// Puts the picture back at the flake's place, whatever lies there now; in the
// hidden band, which the Background lacks, it writes 0.
void EraseFlake(const Snowflake& flake, Screen& screen, const Background& background);

}  // namespace velokin
