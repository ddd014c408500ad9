// The picture is made for the snow: run the real snowfall and melt on it for
// a few seeded cycles and check that snow settles on its ledges and that
// each melt takes it away again, leaving nothing stuck in the sky above the
// melt band, where it would never melt.
#include <gtest/gtest.h>

#include <algorithm>

#include "built_picture.h"
#include "snow/melt.h"
#include "snow/snowfall.h"

namespace velokin {
namespace {

constexpr int SnowfallTicks = 3000;
constexpr int MeltTicks = 501;
constexpr int Cycles = 5;

struct Box {
  const char* name;
  int left;
  int top;
  int right;
  int bottom;
};

int PilesIn(const Screen& screen, const Box& box) {
  int piles = 0;
  for (int y = box.top; y <= box.bottom; ++y) {
    for (int x = box.left; x <= box.right; ++x) {
      piles += screen[static_cast<size_t>(y * ScreenWidth + x)] >= FirstPileColour ? 1 : 0;
    }
  }
  return piles;
}

TEST(PictureSnow, SnowSettlesOnTheSceneAndEveryMeltClearsItAgain) {
  Screen screen = TheBuiltPicture().screen;
  Background background{};
  std::copy(screen.begin(), screen.begin() + VisibleBytes, background.begin());
  Random random(2024);
  SnowState snow{};
  MeltOrder order{};
  InitSnow(snow, screen, random);
  InitMeltOrder(order, random);

  const Box sky{"the sky above the melt band", 0, 0, ScreenWidth - 1, MeltTopRow - 1};
  const Box band{"the melt band", 0, MeltTopRow, ScreenWidth - 1, MeltBottomRow};
  const Box places[] = {
      {"the fir", 44, 55, 116, 140}, {"the roof", 176, 84, 290, 118}, {"the fence", 110, 128, 176, 145}};
  for (int cycle = 0; cycle < Cycles; ++cycle) {
    for (int tick = 0; tick < SnowfallTicks; ++tick) {
      StepSnow(snow, true, screen, &background, random);
      StepSnow(snow, true, screen, &background, random);
    }
    for (const Box& place : places) {
      EXPECT_GE(PilesIn(screen, place), 100) << "cycle " << cycle << ": snow on " << place.name;
    }
    for (const Snowflake& flake : snow.flakes) {
      EraseFlake(flake, screen, background);
    }
    for (int tick = 0; tick < MeltTicks; ++tick) {
      StepMelt(order, screen, background);
    }
    EXPECT_EQ(PilesIn(screen, sky), 0) << "cycle " << cycle << ": snow left in " << sky.name;
    EXPECT_LE(PilesIn(screen, band), 40) << "cycle " << cycle << ": snow left in " << band.name;
  }
}

}  // namespace
}  // namespace velokin
