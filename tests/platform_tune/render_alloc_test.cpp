// The audio callback must not allocate: every operator new in this test
// program is counted while a render runs.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/tune/tune_synth.h"
#include "tools/tune/tune_fixtures.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<int> allocations{0};

}  // namespace

void* operator new(std::size_t bytes) {
  if (counting) {
    ++allocations;
  }
  if (void* p = std::malloc(bytes == 0 ? 1 : bytes)) {
    return p;
  }
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace velokin {
namespace {

TEST(TuneSynthRenderTest, RenderAllocatesNothingWhilePlayingAndLooping) {
  const std::vector<uint8_t> tune = MakeFixtureTune(FixtureKind::Minimal);
  TuneSynth synth(48000);
  ASSERT_TRUE(synth.Load(tune.data(), tune.size()));
  std::vector<int16_t> buffer(1024 * 2);
  counting = true;
  for (int i = 0; i < 200; ++i) {  // about 4 s, past the loop
    synth.Render(buffer.data(), 1024);
  }
  counting = false;
  EXPECT_TRUE(synth.HasLooped());
  EXPECT_EQ(allocations.load(), 0);
}

}  // namespace
}  // namespace velokin
