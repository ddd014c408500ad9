// The twinkling star: eight 3x3 frames played at one place, then a jump to
// one of seven fixed spots or to a random place near the top.
#pragma once

#include <array>
#include <cstdint>

#include "common/random.h"
#include "screen/screen.h"

namespace velokin {

struct TwinkleState {
  uint8_t countdown;  // steps left in this twinkle, 0..56; at 0 the next step picks a new place
  uint8_t y;          // row origin: the frame covers rows y+1 .. y+3
  uint16_t x;         // column origin: the frame covers columns x+1 .. x+3
};

struct TwinkleSpot {
  uint8_t x;  // centre column
  uint8_t y;  // centre row
};

constexpr int TwinkleFrameCount = 8;
constexpr int TwinkleFrameCells = 9;

// Each frame column by column (left, middle, right), each column top to
// bottom. Only a byte of exactly 1 is lit; the 8s of frame 0 are not.
inline constexpr std::array<std::array<uint8_t, TwinkleFrameCells>, TwinkleFrameCount> TwinklePatterns = {{
    {0, 0, 8, 0, 0, 8, 0, 0, 0},  // 0: nothing lit
    {0, 0, 0, 0, 0, 0, 0, 0, 0},  // 1: nothing lit
    {0, 0, 0, 0, 1, 0, 0, 0, 0},  // 2: centre dot
    {0, 1, 0, 1, 1, 1, 0, 1, 0},  // 3: plus
    {1, 0, 1, 0, 1, 0, 1, 0, 1},  // 4: corners and centre
    {1, 0, 0, 0, 1, 0, 0, 0, 1},  // 5: diagonal, top left to bottom right
    {0, 0, 1, 0, 1, 0, 1, 0, 0},  // 6: diagonal, bottom left to top right
    {1, 0, 1, 0, 1, 0, 1, 0, 1},  // 7: corners and centre
}};

// Spots 1 and 2 are the two pixels of the blinking pair.
// clang-format off
inline constexpr std::array<TwinkleSpot, 7> TwinkleSpots = {{
    {93, 131}, {90, 131}, {80, 61}, {76, 69}, {84, 63}, {76, 63}, {84, 69},
}};
// clang-format on

// Twice per tick. A step at countdown 0 picks the next place and draws
// nothing; every other step draws frame countdown / 8 and counts down.
void StepTwinkle(TwinkleState& state, Screen& screen, const Background& background, RandomSource& random);

// Writes all nine cells of the frame at the state's origin: colour 2 where
// lit, the picture's pixel elsewhere. Unclipped: column 320 is column 0 of
// the next row.
void DrawTwinkleFrame(const TwinkleState& state, uint8_t frame, Screen& screen, const Background& background);

}  // namespace velokin
