// The melt: in a fixed random order of columns, each visit takes the topmost
// pixel of piled snow in the middle band and puts the picture back there.
#pragma once

#include <array>
#include <cstdint>

#include "common/random.h"
#include "screen/screen.h"

namespace velokin {

constexpr int MeltColumnsPerStep = 31;
constexpr int16_t MeltTopRow = 50;
constexpr int16_t MeltBottomRow = 145;
constexpr uint8_t FirstMeltColour = 247;  // 247..255 counts as snow

struct MeltOrder {
  std::array<uint16_t, 320> columns;  // a permutation of the columns 0..319
  uint16_t cursor = 319;              // entry used last; 319 starts at columns[0]
};

// A fresh random permutation, whatever columns held; cursor is left alone so
// the order carries on where the last melt phase stopped.
void InitMeltOrder(MeltOrder& order, RandomSource& random);

// Visits the next 31 columns of the order, wrapping past the last entry, and
// melts at most one pixel in each.
void StepMelt(MeltOrder& order, Screen& screen, const Background& background);

}  // namespace velokin
