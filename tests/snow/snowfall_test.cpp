// Snowfall: the stop and slide rules, piling, respawn, the wrap of the window,
// the wind, and the exact order of the random draws.
#include "snow/snowfall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "common/random.h"
#include "screen/screen.h"
#include "tests/support/scripted_random.h"

namespace velokin {
namespace {

constexpr Snowflake Parked{20, 150};  // the other 255 flakes fall freely, out of the way
constexpr uint8_t Solid = 200;
constexpr int32_t NoJitter = 1;  // any RandomInt(6) result but 0

uint8_t& At(Screen& screen, int x, int y) {
  return screen[PixelOffset(static_cast<int16_t>(x), static_cast<int16_t>(y))];
}

class SnowfallTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { EXPECT_EQ(random.Remaining(), 0u) << "scripted draws left over"; }

  void Reset() {
    screen.fill(0);
    background.fill(0);
    snow.flakes.fill(Parked);
    snow.wind = WindState{0.0, 0.0};
  }

  // One step's draws: the wind, flake 0's own draws, then the other flakes
  // falling without jitter. A gust of 0.5 leaves the velocity as it is.
  void ScriptStep(std::vector<std::pair<int32_t, int32_t>> flakeZeroDraws, double gust = 0.5) {
    random.ExpectReal(gust);
    for (const auto& [n, result] : flakeZeroDraws) {
      random.ExpectInt(n, result);
    }
    for (int i = 1; i < FlakeCount; ++i) {
      random.ExpectInt(6, NoJitter);
    }
  }

  void Step(bool draw = true) { StepSnow(snow, draw, screen, draw ? &background : nullptr, random); }

  Snowflake& flake() { return snow.flakes[0]; }

  Screen screen{};
  Background background{};
  SnowState snow{};
  ScriptedRandom random;
};

TEST_F(SnowfallTest, FlakeStopsOnColoursAbove128AndFallsThroughTheRest) {
  for (int colour = 0; colour < 256; ++colour) {
    SCOPED_TRACE(testing::Message() << "colour " << colour);
    // Given a flake above a pixel of this colour, with the slide columns the same colour
    Reset();
    for (int x = 98; x <= 102; ++x) {
      At(screen, x, 51) = static_cast<uint8_t>(colour);
    }
    flake() = Snowflake{100, 50};
    const bool stops = colour >= 129;
    if (stops) {
      ScriptStep({{6, NoJitter}, {2, 1}, {320, 7}});
    } else {
      ScriptStep({{6, NoJitter}});
    }
    // When it steps
    Step();
    // Then it either lies on that pixel or went back to the top
    if (stops) {
      EXPECT_EQ(flake().x, 7);
      EXPECT_EQ(flake().y, 0);
      EXPECT_EQ(At(screen, 100, 51), colour);
    } else {
      EXPECT_EQ(flake().x, 100);
      EXPECT_EQ(flake().y, 51);
      EXPECT_EQ(At(screen, 100, 51), FlakeColour);
    }
  }
}

TEST_F(SnowfallTest, FlakeSlidesOnlyOntoColoursBelow128) {
  for (int colour = 0; colour < 256; ++colour) {
    SCOPED_TRACE(testing::Message() << "colour " << colour);
    // Given a stopped flake whose only candidate column holds this colour
    Reset();
    for (int x = 98; x <= 102; ++x) {
      At(screen, x, 51) = Solid;
    }
    At(screen, 99, 51) = static_cast<uint8_t>(colour);
    Snowflake stopped{100, 51};
    // When it tries to slide
    const bool slid = SlideFlake(stopped, screen);
    // Then it moves there exactly when the colour is below 128, keeping its row
    EXPECT_EQ(slid, colour < 128);
    EXPECT_EQ(stopped.x, colour < 128 ? 99 : 100);
    EXPECT_EQ(stopped.y, 51);
  }
}

TEST_F(SnowfallTest, SlideTriesNearLeftNearRightFarLeftFarRight) {
  struct Case {
    const char* name;
    std::vector<int> freeOffsets;
    bool slides;
    int expectedOffset;
  };
  const Case cases[] = {
      {"both near sides free: left", {-1, 1}, true, -1},
      {"near right and far left free: near right", {1, -2}, true, 1},
      {"both far sides free: far left", {-2, 2}, true, -2},
      {"only far right free", {2}, true, 2},
      {"nothing free", {}, false, 0},
      {"three away is out of reach", {-3, 3}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    for (int x = 95; x <= 105; ++x) {
      At(screen, x, 51) = Solid;
    }
    for (const int offset : c.freeOffsets) {
      At(screen, 100 + offset, 51) = 0;
    }
    Snowflake stopped{100, 51};
    EXPECT_EQ(SlideFlake(stopped, screen), c.slides);
    EXPECT_EQ(stopped.x, 100 + c.expectedOffset);
    EXPECT_EQ(stopped.y, 51);
  }
}

TEST_F(SnowfallTest, SlideLooksAcrossTheRowEnd) {
  // Given a flake stopped in column 0 whose left neighbour is (319, row above)
  At(screen, 1, 51) = Solid;
  At(screen, 2, 51) = Solid;
  At(screen, 318, 50) = Solid;
  At(screen, 319, 50) = 0;
  Snowflake stopped{0, 51};
  // When it slides
  ASSERT_TRUE(SlideFlake(stopped, screen));
  // Then its column wraps to -1 on the same row, the pixel (319, 50)
  EXPECT_EQ(stopped.x, 0xFFFF);
  EXPECT_EQ(stopped.y, 51);
}

TEST_F(SnowfallTest, FlakeThatSlidesIsDrawnAtItsNewPlace) {
  At(screen, 99, 51) = Solid;
  At(screen, 100, 51) = Solid;
  At(screen, 100, 50) = FlakeColour;
  background[PixelOffset(100, 50)] = 42;
  flake() = Snowflake{100, 50};
  ScriptStep({{6, NoJitter}});

  Step();

  EXPECT_EQ(flake().x, 101);
  EXPECT_EQ(flake().y, 51);
  EXPECT_EQ(At(screen, 101, 51), FlakeColour);
  EXPECT_EQ(At(screen, 100, 51), Solid);
  EXPECT_EQ(At(screen, 100, 50), 42);
}

TEST_F(SnowfallTest, StoppedFlakeLeavesPileAtItsPreviousPlaceHalfTheTime) {
  struct Case {
    const char* name;
    int32_t pileDraw;       // RandomInt(2): 0 leaves a pile pixel
    int32_t pileColour;     // RandomInt(8), drawn only after a 0
    uint8_t expectedPixel;  // at the flake's place before the step
  };
  const Case cases[] = {
      {"first pile colour", 0, 0, 247},
      {"last pile colour", 0, 7, 254},
      {"no pile", 1, -1, 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Given a flake at (100, 50) in a wind blowing one column left
    Reset();
    snow.wind = WindState{0.6, 0.0};
    for (int x = 95; x <= 101; ++x) {
      At(screen, x, 51) = Solid;
    }
    At(screen, 100, 50) = FlakeColour;
    background[PixelOffset(100, 50)] = 42;
    flake() = Snowflake{100, 50};
    // When it jitters left too, lands on (98, 51) and cannot slide
    std::vector<std::pair<int32_t, int32_t>> draws = {{6, 0}, {3, 0}, {2, c.pileDraw}};
    if (c.pileDraw == 0) {
      draws.emplace_back(8, c.pileColour);
    }
    draws.emplace_back(320, 33);
    ScriptStep(draws);
    Step();
    // Then the pile pixel, if any, is where it was, not where it was stopped,
    // and the flake is back on row 0, undrawn
    EXPECT_EQ(At(screen, 100, 50), c.expectedPixel);
    EXPECT_EQ(At(screen, 98, 51), Solid);
    EXPECT_EQ(At(screen, 98, 50), 0);
    EXPECT_EQ(flake().x, 33);
    EXPECT_EQ(flake().y, 0);
    EXPECT_EQ(At(screen, 33, 0), 0);
  }
}

TEST_F(SnowfallTest, RespawnedFlakeIsDrawnOnRowOneByItsNextStep) {
  // Given a flake sent back to (33, 0), where a pile pixel has landed since
  At(screen, 100, 51) = Solid;
  At(screen, 99, 51) = Solid;
  At(screen, 101, 51) = Solid;
  At(screen, 98, 51) = Solid;
  At(screen, 102, 51) = Solid;
  flake() = Snowflake{100, 50};
  ScriptStep({{6, NoJitter}, {2, 1}, {320, 33}});
  Step();
  At(screen, 33, 0) = 250;
  background[PixelOffset(33, 0)] = 5;
  // When it steps again
  ScriptStep({{6, NoJitter}});
  Step();
  // Then its erase puts the picture back at (33, 0) and it shows on row 1
  EXPECT_EQ(At(screen, 33, 0), 5);
  EXPECT_EQ(At(screen, 33, 1), FlakeColour);
}

TEST_F(SnowfallTest, StepWithoutDrawingWritesNothingAndDrawsNoPileChances) {
  // Given a picture and one flake about to be stopped
  for (uint32_t offset = 0; offset < WindowBytes; ++offset) {
    screen[offset] = static_cast<uint8_t>(offset % 7 == 0 ? Solid : offset % 100);
  }
  for (int x = 98; x <= 102; ++x) {
    At(screen, x, 51) = Solid;
  }
  flake() = Snowflake{100, 50};
  const Screen before = screen;
  // When a step runs without drawing: jitter, then straight to the respawn
  random.ExpectReal(0.5);
  random.ExpectInt(6, NoJitter);
  random.ExpectInt(320, 12);
  for (int i = 1; i < FlakeCount; ++i) {
    random.ExpectInt(6, NoJitter);
  }
  Step(false);
  // Then not one byte of the window changed
  EXPECT_EQ(flake().x, 12);
  EXPECT_EQ(flake().y, 0);
  EXPECT_TRUE(screen == before);
}

TEST_F(SnowfallTest, MovesWrapAcrossRowEndsAndThroughTheHiddenBand) {
  struct Case {
    const char* name;
    Snowflake start;
    std::vector<std::pair<int32_t, int32_t>> jitter;
    Snowflake expected;
    uint16_t drawnOffset;
  };
  const Case cases[] = {
      {"column 320 is column 0 of the next row", {319, 10}, {{6, 0}, {3, 2}}, {320, 11}, 12 * 320},
      {"column -1 is column 319 of the row above", {0, 10}, {{6, 0}, {3, 0}}, {0xFFFF, 11}, 10 * 320 + 319},
      {"row 200 is in the hidden band", {10, 199}, {{6, NoJitter}}, {10, 200}, 64010},
      {"past the band the flake reappears 64 columns right", {10, 204}, {{6, NoJitter}}, {10, 205}, 74},
      {"and wraps past column 319 into the next row", {300, 204}, {{6, NoJitter}}, {300, 205}, 320 + 44},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    flake() = c.start;
    ScriptStep(c.jitter);
    Step();
    EXPECT_EQ(flake().x, c.expected.x);
    EXPECT_EQ(flake().y, c.expected.y);
    EXPECT_EQ(screen[c.drawnOffset], FlakeColour);
  }
}

TEST_F(SnowfallTest, EraseInTheHiddenBandWritesZero) {
  // Given a flake drawn in the hidden band over a picture without a 0
  background.fill(33);
  flake() = Snowflake{10, 200};
  screen[64010] = FlakeColour;
  ScriptStep({{6, NoJitter}});
  // When it moves on
  Step();
  // Then its old place holds 0 again
  EXPECT_EQ(screen[64010], 0);
  EXPECT_EQ(screen[64330], FlakeColour);
}

TEST(StepWindTest, ShiftIsTheReversedChangeOfTheRoundedPosition) {
  struct Case {
    const char* name;
    WindState start;
    double gust;  // RandomReal
    double expectedVelocity;
    double expectedPosition;
    int16_t expectedShift;
  };
  const Case cases[] = {
      {"calm stays calm", {0.0, 0.0}, 0.5, 0.0, 0.0, 0},
      {"gust of 0 slows by 1/16", {0.0, 0.0}, 0.0, -0.0625, -0.0625, 0},
      {"gust of 0.75 speeds up by 1/32", {0.0, 0.0}, 0.75, 0.03125, 0.03125, 0},
      {"velocity clamps at +1", {0.99, 0.0}, 0.99, 1.0, 1.0, -1},
      {"velocity clamps at -1", {-0.99, 0.0}, 0.0, -1.0, -1.0, 1},
      {"positive velocity blows left", {0.6, 0.0}, 0.5, 0.6, 0.6, -1},
      {"negative velocity blows right", {-0.6, 0.0}, 0.5, -0.6, -0.6, 1},
      {"within one rounding step no shift", {0.3, 0.1}, 0.5, 0.3, 0.4, 0},
      {"2.5 rounds up to 3", {0.5, 2.0}, 0.5, 0.5, 2.5, -1},
      {"-2.5 rounds down to -3", {-0.5, -2.0}, 0.5, -0.5, -2.5, 1},
      {"full step from -0.5 shifts by 2", {1.0, -0.5}, 0.5, 1.0, 0.5, -2},
      {"full step back from +0.5 shifts by 2", {-1.0, 0.5}, 0.5, -1.0, -0.5, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedRandom random;
    random.ExpectReal(c.gust);
    WindState wind = c.start;
    EXPECT_EQ(StepWind(wind, random), c.expectedShift);
    EXPECT_DOUBLE_EQ(wind.velocity, c.expectedVelocity);
    EXPECT_DOUBLE_EQ(wind.position, c.expectedPosition);
    EXPECT_EQ(random.Remaining(), 0u);
  }
}

TEST(StepWindTest, VelocityNeverLeavesItsBoundsOnALongRun) {
  Random random(7);
  WindState wind{0.0, 0.0};
  for (int step = 0; step < 100000; ++step) {
    const int16_t shift = StepWind(wind, random);
    ASSERT_LE(std::fabs(wind.velocity), 1.0) << "step " << step;
    ASSERT_LE(std::abs(shift), 2) << "step " << step;
  }
}

TEST(FlakeJitterTest, OneFlakeInSixJittersByOneOfThree) {
  struct Case {
    std::vector<std::pair<int32_t, int32_t>> draws;
    int16_t expected;
  };
  const Case cases[] = {
      {{{6, 1}}, 0}, {{{6, 5}}, 0}, {{{6, 0}, {3, 0}}, -1}, {{{6, 0}, {3, 1}}, 0}, {{{6, 0}, {3, 2}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "first draw " << c.draws[0].second << ", expected " << c.expected);
    ScriptedRandom random;
    for (const auto& [n, result] : c.draws) {
      random.ExpectInt(n, result);
    }
    EXPECT_EQ(FlakeJitter(random), c.expected);
    EXPECT_EQ(random.Remaining(), 0u);
  }
}

// Passes draws through to a seeded generator and records them.
class RecordingRandom final : public RandomSource {
 public:
  explicit RecordingRandom(uint32_t seed) : inner_(seed) {}
  int32_t RandomInt(int32_t n) override {
    intDraws.push_back(n);
    return inner_.RandomInt(n);
  }
  double RandomReal() override {
    ++realDraws;
    return inner_.RandomReal();
  }
  std::vector<int32_t> intDraws;  // the n of every RandomInt, in order
  int realDraws = 0;

 private:
  Random inner_;
};

// A ledge across the whole width and a slope below it, so flakes come to rest.
void PaintLedgeAndSlope(Screen& screen) {
  for (int x = 0; x < ScreenWidth; ++x) {
    At(screen, x, 80) = Solid;
  }
  for (int x = 40; x < 200; ++x) {
    At(screen, x, 190 - (x - 40) / 4) = Solid;
  }
}

TEST(InitSnowTest, PlacesFlakesThenRunsAheadWithoutDrawing) {
  // Given a picture on which flakes come to rest
  Screen screen{};
  PaintLedgeAndSlope(screen);
  const Screen before = screen;
  SnowState snow{};
  RecordingRandom random(2024);
  // When the snow is set up
  InitSnow(snow, screen, random);
  // Then every column is drawn before every row, there were 151 wind steps,
  // and the pre-run drew neither pixels nor pile chances
  ASSERT_GE(random.intDraws.size(), 2u * FlakeCount);
  for (int i = 0; i < FlakeCount; ++i) {
    EXPECT_EQ(random.intDraws[i], 320) << "draw " << i;
    EXPECT_EQ(random.intDraws[FlakeCount + i], 100) << "draw " << FlakeCount + i;
  }
  int respawns = 0;
  for (size_t i = 2 * FlakeCount; i < random.intDraws.size(); ++i) {
    const int32_t n = random.intDraws[i];
    EXPECT_TRUE(n == 6 || n == 3 || n == 320) << "draw " << i << " with n " << n;
    respawns += n == 320 ? 1 : 0;
  }
  EXPECT_GT(respawns, 0);
  EXPECT_EQ(random.realDraws, InitSnowPreSteps);
  EXPECT_NE(snow.wind.velocity, 0.0);
  EXPECT_TRUE(screen == before);
}

TEST(SnowReplayTest, PilesGrowOnSolidGroundInPileColoursOnly) {
  // Given a picture with a ledge and a slope and a seeded run of one full
  // snowfall phase
  Screen screen{};
  PaintLedgeAndSlope(screen);
  SnowState snow{};
  Random random(99);
  InitSnow(snow, screen, random);
  Background background{};
  std::copy(screen.begin(), screen.begin() + VisibleBytes, background.begin());
  for (int tick = 0; tick < 3000; ++tick) {
    StepSnow(snow, true, screen, &background, random);
    StepSnow(snow, true, screen, &background, random);
  }
  // Then everything that changed on the visible screen is a flake or piled
  // snow, and snow lies on the ledge
  int flakes = 0;
  int piles = 0;
  for (uint32_t offset = 0; offset < VisibleBytes; ++offset) {
    if (screen[offset] == background[offset]) {
      continue;
    }
    const uint8_t colour = screen[offset];
    ASSERT_TRUE(colour == FlakeColour || (colour >= 247 && colour <= 254))
        << "colour " << int{colour} << " at (" << offset % 320 << ", " << offset / 320 << ")";
    flakes += colour == FlakeColour ? 1 : 0;
    piles += colour == FlakeColour ? 0 : 1;
  }
  EXPECT_LE(flakes, FlakeCount);
  EXPECT_GT(piles, 0);
  int onLedge = 0;
  for (int x = 0; x < ScreenWidth; ++x) {
    onLedge += At(screen, x, 79) >= 247 ? 1 : 0;
  }
  EXPECT_GT(onLedge, ScreenWidth / 2);
}

}  // namespace
}  // namespace velokin
