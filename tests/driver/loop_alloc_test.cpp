// The main loop allocates nothing: only the set-up takes memory (the
// Background, the decoder's buffer), so a long run cannot fragment or grow.
#include <gtest/gtest.h>

#include "common/random.h"
#include "driver/intro.h"
#include "platform/scripted/scripted_platform.h"
#include "tests/support/counting_new.h"
#include "tests/support/test_picture.h"

namespace velokin {
namespace {

TEST(MainLoop, IterationsAllocateNothingInEitherPhase) {
  ScriptedPlatform platform;
  platform.AddFile(PictureFileName, TestPictureFile());
  platform.SetVideoMode(GraphicsMode);
  Random random(2026);
  IntroState state;
  SetUpIntro(state, platform, random);
  int allocations = 0;
  {
    AllocationCounter counter;
    for (int i = 0; i < 3600; ++i) {  // a whole snowfall and melt, every scroller step
      WaitForTick(state, platform);
      StepIntro(state, platform, random);
    }
    allocations = counter.Count();
  }
  EXPECT_EQ(state.PhaseCounter, 100) << "both phases ran";
  EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace velokin
