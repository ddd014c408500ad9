// What one main-loop iteration costs: the real loop body (StepIntro) on the
// scripted platform with the built picture, in the snowfall and in the melt,
// and what the picture decoder costs. The wait itself is the host's idle.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/random.h"
#include "driver/intro.h"
#include "driver/phase_rules.h"
#include "platform/scripted/scripted_platform.h"
#include "screen/pcx.h"
#include "tests/support/intro_files.h"

namespace velokin {
namespace {

constexpr uint32_t Seed = 1225;

const IntroFiles& Files() {
  static const IntroFiles files = ReadIntroFiles(VELOKIN_DATA_DIR);
  return files;
}

// A set-up intro whose snowfall can be started afresh, so the piles stay as
// high as a real phase makes them however long the benchmark runs.
struct LoopRun {
  ScriptedPlatform platform;
  Random random{Seed};
  IntroState state;

  LoopRun() {
    platform.AddFile(PictureFileName, Files().picture);
    SetUpIntro(state, platform, random);
  }

  void RestartSnowfall() {
    std::copy(state.Background->begin(), state.Background->end(), platform.VideoMemory().begin());
    state.PhaseCounter = 0;
  }

  void Step() { StepIntro(state, platform, random); }
};

void BM_SnowfallIteration(benchmark::State& bench) {
  LoopRun run;
  for (auto _ : bench) {
    if (run.state.PhaseCounter >= MeltStart) {
      bench.PauseTiming();
      run.RestartSnowfall();
      bench.ResumeTiming();
    }
    run.Step();
  }
  bench.SetLabel(Files().builtPicture ? "built picture" : "painted stand-in");
}
BENCHMARK(BM_SnowfallIteration);

// Each melt follows a whole untimed snowfall, so there are piles to melt.
void BM_MeltIteration(benchmark::State& bench) {
  LoopRun run;
  run.state.PhaseCounter = MeltEnd + 1;
  for (auto _ : bench) {
    if (run.state.PhaseCounter < MeltStart || run.state.PhaseCounter > MeltEnd) {
      bench.PauseTiming();
      run.RestartSnowfall();
      while (run.state.PhaseCounter < MeltStart) {
        run.Step();
      }
      bench.ResumeTiming();
    }
    run.Step();
  }
  bench.SetLabel(Files().builtPicture ? "built picture" : "painted stand-in");
}
BENCHMARK(BM_MeltIteration);

void BM_DecodePcxData(benchmark::State& bench) {
  const std::vector<uint8_t>& file = Files().picture;
  Palette palette{};
  Screen screen{};
  for (auto _ : bench) {
    DecodePcxData(file.data() + PcxHeaderBytes, file.size() - PcxHeaderBytes, palette, screen);
    benchmark::DoNotOptimize(screen.data());
  }
  bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) * static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_DecodePcxData);

// The whole load as the set-up runs it: open, read, decode, palette to the DAC.
void BM_LoadPcxPicture(benchmark::State& bench) {
  ScriptedPlatform platform;
  platform.AddFile(PictureFileName, Files().picture);
  for (auto _ : bench) {
    LoadPcxPicture(platform, PictureFileName);
    platform.portWrites.clear();
    platform.events.clear();
  }
}
BENCHMARK(BM_LoadPcxPicture);

}  // namespace
}  // namespace velokin

BENCHMARK_MAIN();
