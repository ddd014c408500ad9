// The audio callback must not allocate: every operator new in this test
// program is counted while a render runs.
#include <gtest/gtest.h>

#include <vector>

#include "platform/tune/tune_synth.h"
#include "tests/support/counting_new.h"
#include "tools/tune/tune_fixtures.h"

namespace velokin {
namespace {

TEST(TuneSynthRenderTest, RenderAllocatesNothingWhilePlayingAndLooping) {
  const std::vector<uint8_t> tune = MakeFixtureTune(FixtureKind::Minimal);
  TuneSynth synth(48000);
  ASSERT_TRUE(synth.Load(tune.data(), tune.size()));
  std::vector<int16_t> buffer(1024 * 2);
  int allocations = 0;
  {
    AllocationCounter counter;
    for (int i = 0; i < 200; ++i) {  // about 4 s, past the loop
      synth.Render(buffer.data(), 1024);
    }
    allocations = counter.Count();
  }
  EXPECT_TRUE(synth.HasLooped());
  EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace velokin
