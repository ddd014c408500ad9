// The phase rules as a table over every class of counter value.
#include <gtest/gtest.h>

#include "driver/phase_rules.h"

namespace velokin {
namespace {

// Checks the two rules on the phase counter, which steps an iteration runs and where a skip lands,
// by plain calls with literal counters, so no platform or state is needed.
TEST(PhaseStepFor, EachCounterClassRunsItsSteps) {
  struct Case {
    int32_t counter;
    bool snowfall, endSnowfall, sparkle, restart;
  };
  const Case cases[] = {
      {-5, true, false, false, false},    {0, true, false, false, false},    {1, true, false, false, false},
      {2999, true, false, false, false},  {3000, false, true, false, false}, {3001, false, false, true, false},
      {3002, false, false, false, false}, {3005, false, false, true, false}, {3497, false, false, true, false},
      {3499, false, false, false, false}, {3500, false, false, false, true},
  };
  for (const Case& c : cases) {
    const PhaseStep step = PhaseStepFor(c.counter);
    EXPECT_EQ(step.snowfall, c.snowfall) << c.counter;
    EXPECT_EQ(step.endSnowfall, c.endSnowfall) << c.counter;
    EXPECT_EQ(step.sparkle, c.sparkle) << c.counter;
    EXPECT_EQ(step.restartCycle, c.restart) << c.counter;
  }
}

TEST(PhaseStepFor, OneMeltDraws125Sparkles) {
  int sparkles = 0;
  for (int32_t counter = MeltStart; counter <= MeltEnd; ++counter) {
    sparkles += PhaseStepFor(counter).sparkle ? 1 : 0;
  }
  // Sparkles fall on every fourth counter from 3001 to 3497, so (3497 - 3001) / 4 + 1 = 125.
  EXPECT_EQ(sparkles, 125);
}

TEST(CounterAfterSkip, EndsTheCurrentPhase) {
  struct Case {
    int32_t counter, after;
  };
  // A skip lands on the last value of a phase, not on the first of the next, so it still passes
  // through 3000, the one value that ends the snowfall.
  const Case cases[] = {{0, 2999}, {1, 2999}, {2999, 2999}, {3000, 3499}, {3499, 3499}, {3500, 3499}};
  for (const Case& c : cases) {
    EXPECT_EQ(CounterAfterSkip(c.counter), c.after) << c.counter;
  }
}

}  // namespace
}  // namespace velokin
