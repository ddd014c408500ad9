// The intro for a million iterations (about fifteen hours of it) on the
// scripted platform with the built picture and tune, S pressed at random
// moments in both phases among other keys. Built with the sanitizers by
// run_soak.sh, so any memory or undefined-behaviour fault stops it; the test
// itself checks that the Background stays the picture and that nothing grows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/random.h"
#include "driver/intro.h"
#include "driver/phase_rules.h"
#include "platform/scripted/scripted_platform.h"
#include "platform/tune/recording_fm_chip.h"
#include "screen/pcx.h"
#include "tests/soak/process_memory.h"
#include "tests/support/intro_files.h"

namespace velokin {
namespace {

constexpr uint64_t DefaultIterations = 1000000;
constexpr uint32_t IntroSeed = 20241224;
constexpr uint32_t KeySeed = 1225;
constexpr uint32_t MaxKeyGapTicks = 3000;  // keys come every 1..3000 ticks
constexpr uint64_t BackgroundCheckEvery = 1000;
// Room for the allocator's own bookkeeping; a leak of a few bytes an
// iteration fails one or both over 900,000 iterations.
constexpr uint64_t HeapGrowthAllowance = 64 * 1024;
constexpr uint64_t ResidentGrowthAllowance = 1024 * 1024;

uint64_t SoakIterations() {
  const char* text = std::getenv("VELOKIN_SOAK_ITERATIONS");
  return text != nullptr ? std::strtoull(text, nullptr, 10) : DefaultIterations;
}

// Mostly S and s, now and then another letter or an extended key (0 and
// its scan code), once in a while two keys in the same tick.
void ScriptKeys(ScriptedPlatform& platform, uint64_t iterations) {
  std::mt19937 keys(KeySeed);
  const std::vector<std::vector<uint8_t>> choices = {{'S'}, {'s'}, {'S'}, {'s'}, {'x'}, {0, 72}, {'S', 's'}, {' '}};
  for (uint64_t tick = 1 + keys() % MaxKeyGapTicks; tick < iterations; tick += 1 + keys() % MaxKeyGapTicks) {
    platform.ScriptKeys(static_cast<uint32_t>(tick), choices[keys() % choices.size()]);
  }
}

Background DecodedPicture(const std::vector<uint8_t>& file) {
  Screen screen{};
  Palette palette{};
  DecodePcxData(file.data() + PcxHeaderBytes, file.size() - PcxHeaderBytes, palette, screen);
  Background picture{};
  std::copy_n(screen.begin(), VisibleBytes, picture.begin());
  return picture;
}

TEST(Soak, AMillionIterationsWithSkipsKeepThePictureAndTheMemoryFlat) {
  // Given the built files on the scripted platform, and keys through the run
  const IntroFiles files = ReadIntroFiles(VELOKIN_DATA_DIR);
  ASSERT_TRUE(files.builtPicture) << "velokin.002 is not built in " << VELOKIN_DATA_DIR;
  ASSERT_FALSE(files.tune.empty()) << "velokin.001 is not built in " << VELOKIN_DATA_DIR;
  const uint64_t iterations = SoakIterations();
  const uint64_t memoryBaselineAt = iterations / 10;
  ScriptedPlatform platform;
  platform.AddFile(PictureFileName, files.picture);
  platform.AddFile(TuneFileName, files.tune);
  auto chipLog = std::make_shared<FmChipLog>();
  platform.UseTunePlayer(std::make_unique<RecordingFmChip>(chipLog));
  ScriptKeys(platform, iterations);
  const uint32_t heapAtStart = platform.HeapFree();
  Random random(IntroSeed);
  IntroState state;
  SetUpIntro(state, platform, random);
  const Background picture = DecodedPicture(files.picture);
  ASSERT_TRUE(*state.Background == picture);
  ASSERT_FALSE(chipLog->startedTune.empty()) << "the tune did not start";
  const uint32_t heapWhileRunning = platform.HeapFree();

  // When it runs
  uint64_t snowfallIterations = 0;
  uint64_t meltIterations = 0;
  uint64_t skipsInMelt = 0;
  ProcessMemory baseline{};
  for (uint64_t i = 1; i <= iterations; ++i) {
    WaitForTick(state, platform);
    const bool melting = state.PhaseCounter >= MeltStart;
    (melting ? meltIterations : snowfallIterations) += 1;
    const int32_t counterBefore = state.PhaseCounter;
    StepIntro(state, platform, random);
    if (melting && counterBefore + 1 < MeltEnd && state.PhaseCounter == MeltEnd) {
      ++skipsInMelt;
    }
    if (i % BackgroundCheckEvery == 0) {
      ASSERT_TRUE(*state.Background == picture) << "the Background changed by iteration " << i;
      ASSERT_EQ(platform.HeapFree(), heapWhileRunning) << "at iteration " << i;
    }
    if (i == memoryBaselineAt) {
      baseline = MeasureProcessMemory();
    }
  }
  const ProcessMemory atEnd = MeasureProcessMemory();

  // Then both phases ran, S ended some melts early, the picture copy is
  // untouched, and memory stayed where it was after the first tenth
  EXPECT_EQ(snowfallIterations + meltIterations, iterations);
  EXPECT_GT(meltIterations, 0u);
  EXPECT_GT(skipsInMelt, 0u);
  EXPECT_FALSE(state.ExitFlag);
  EXPECT_TRUE(*state.Background == picture);
  EXPECT_LE(atEnd.allocatedBytes, baseline.allocatedBytes + HeapGrowthAllowance);
  EXPECT_LE(atEnd.residentBytes, baseline.residentBytes + ResidentGrowthAllowance);
  RecordProperty("iterations", std::to_string(iterations));
  RecordProperty("meltIterations", std::to_string(meltIterations));
  std::printf("iterations %llu: snowfall %llu, melt %llu (%llu melts cut short by S)\n",
              static_cast<unsigned long long>(iterations), static_cast<unsigned long long>(snowfallIterations),
              static_cast<unsigned long long>(meltIterations), static_cast<unsigned long long>(skipsInMelt));
  std::printf("memory after %llu iterations: resident %llu KiB, allocated %llu bytes\n",
              static_cast<unsigned long long>(memoryBaselineAt),
              static_cast<unsigned long long>(baseline.residentBytes / 1024),
              static_cast<unsigned long long>(baseline.allocatedBytes));
  std::printf("memory after %llu iterations: resident %llu KiB, allocated %llu bytes\n",
              static_cast<unsigned long long>(iterations), static_cast<unsigned long long>(atEnd.residentBytes / 1024),
              static_cast<unsigned long long>(atEnd.allocatedBytes));

  // And the end gives every byte back: the Background, then the tune's
  // buffer through the player's exit hook
  state.Background.reset();
  platform.HeapRelease(VisibleBytes);
  EXPECT_THROW(platform.Terminate(0, {}), ProgramExit);
  EXPECT_EQ(platform.HeapFree(), heapAtStart);
}

}  // namespace
}  // namespace velokin
