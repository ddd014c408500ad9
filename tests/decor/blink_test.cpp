/*
 * Steps a blink by hand and checks what each step draws from the random source and writes to the
 * screen. The state is a countdown: at 0 a draw of 0 out of 100 lights two pixels and sets it to
 * 4, the steps from 4, 3 and 2 only count, and the step from 1 puts the picture back. Draws are
 * queued in the scripted source before the step that takes them, and Remaining shows whether they
 * were used.
 */
#include "decor/blink.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/scripted_random.h"

namespace velokin {
namespace {

constexpr uint8_t LitColour = 195;

struct BlinkFixture : ::testing::Test {
  BlinkFixture() {
    for (size_t i = 0; i < background.size(); ++i) {
      // The pattern runs from 20 to 36, so no picture pixel can pass for a lit one.
      background[i] = static_cast<uint8_t>(i % 17 + 20);
    }
    std::copy(background.begin(), background.end(), screen.begin());
  }

  Background background{};
  Screen screen{};
  BlinkState state = 0;
  ScriptedRandom random;
};

TEST_F(BlinkFixture, IdleStepWithoutTheChanceWritesNothing) {
  // 1 is the nearest miss: only a draw of exactly 0 starts a blink.
  for (int32_t r : {1, 50, 99}) {
    const Screen before = screen;
    random.ExpectInt(100, r);
    StepBlink(state, screen, background, random);
    EXPECT_EQ(state, 0) << "draw " << r;
    EXPECT_EQ(screen, before) << "draw " << r;
  }
  EXPECT_EQ(random.Remaining(), 0u);
}

TEST_F(BlinkFixture, IdleStepWithZeroLightsBothPixels) {
  random.ExpectInt(100, 0);
  StepBlink(state, screen, background, random);
  EXPECT_EQ(state, 4);
  // Row 131, column 90: 131 * 320 + 90 = 42010. The second pixel lies three columns further.
  EXPECT_EQ(screen[42010], LitColour);
  EXPECT_EQ(screen[42013], LitColour);
  EXPECT_EQ(GetPixel(screen, 90, 131), LitColour);
  EXPECT_EQ(GetPixel(screen, 93, 131), LitColour);
  EXPECT_EQ(GetPixel(screen, 91, 131), background[PixelOffset(91, 131)]);
}

TEST_F(BlinkFixture, LitStatesCountDownWithoutDrawingOrWriting) {
  for (BlinkState from : {4, 3, 2}) {
    state = from;
    const Screen before = screen;
    StepBlink(state, screen, background, random);
    EXPECT_EQ(state, from - 1) << "state " << int{from};
    EXPECT_EQ(screen, before) << "state " << int{from};
  }
  EXPECT_EQ(random.Remaining(), 0u);
}

TEST_F(BlinkFixture, RestoreStepPutsThePictureBackOverWhateverWasDrawn) {
  state = 1;
  // Neither value is the lit colour, so the restore must write without looking at what lies there.
  PutPixel(screen, 90, 131, 2);
  PutPixel(screen, 93, 131, 250);
  StepBlink(state, screen, background, random);
  EXPECT_EQ(state, 0);
  EXPECT_EQ(screen[42010], background[42010]);
  EXPECT_EQ(screen[42013], background[42013]);
}

TEST_F(BlinkFixture, ABlinkLastsFourIterationsAndDrawsOnlyWhenIdle) {
  struct Iteration {
    bool draws;
    bool lit;  // both pixels at the lit colour after the step
    BlinkState after;
  };
  random.ExpectInt(100, 0);
  const Iteration script[] = {
      {true, true, 4}, {false, true, 3}, {false, true, 2}, {false, true, 1}, {false, false, 0}, {true, false, 0},
  };
  int n = 0;
  for (const Iteration& it : script) {
    // The draw for the first iteration is queued above the loop. Later only the last one, idle
    // again, draws, and its 7 starts no new blink.
    if (it.draws && n > 0) {
      random.ExpectInt(100, 7);
    }
    StepBlink(state, screen, background, random);
    EXPECT_EQ(state, it.after) << "iteration " << n;
    EXPECT_EQ(screen[42010] == LitColour && screen[42013] == LitColour, it.lit) << "iteration " << n;
    EXPECT_EQ(random.Remaining(), 0u) << "iteration " << n;
    ++n;
  }
}

}  // namespace
}  // namespace velokin
