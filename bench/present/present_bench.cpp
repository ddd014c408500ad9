// The per-tick cost of showing the window: the visible bytes through the DAC
// colours into host pixels, whole and frame by frame over the real intro,
// at the picture's size and at windows up to 4K's.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "driver/intro.h"
#include "platform/picture/colour_table.h"
#include "platform/picture/picture_updater.h"
#include "platform/picture/scaled_picture.h"
#include "platform/scripted/scripted_platform.h"
#include "tests/support/intro_files.h"
#include "tools/headless/headless_run.h"

namespace velokin {
namespace {

constexpr uint32_t IntroTicks = 1400;  // snowfall, then S for the melt at...
constexpr uint32_t MeltFromTick = 900;
constexpr TimeOfDay BenchTime{12, 0, 0, 0};  // the seed: the same frames every time

Screen PatternScreen() {
  Screen screen{};
  for (uint32_t offset = 0; offset < WindowBytes; ++offset) {
    screen[offset] = static_cast<uint8_t>(offset * 37 + offset / 320);
  }
  return screen;
}

std::array<uint8_t, 768> RampLevels() {
  std::array<uint8_t, 768> levels{};
  for (size_t i = 0; i < levels.size(); ++i) {
    levels[i] = static_cast<uint8_t>(i % 64);
  }
  return levels;
}

// The window at every tick of a run of the intro, and the palette it shows.
struct IntroFrames {
  std::vector<Screen> frames;
  ColourTable table{};
};

const IntroFrames& Frames() {
  static const IntroFrames recorded = [] {
    IntroFrames run;
    const IntroFiles files = ReadIntroFiles(VELOKIN_DATA_DIR);
    ScriptedPlatform platform;
    platform.SetTimeOfDay(BenchTime);
    platform.AddFile(PictureFileName, files.picture);
    platform.ScriptKeys(MeltFromTick, {'s'});
    run.frames.reserve(IntroTicks);
    RunHeadless(platform, IntroTicks, [&run](uint32_t, ScriptedPlatform& at) {
      run.frames.push_back(at.VideoMemory());
      run.table = BuildColourTable(at.Dac().Levels());
    });
    return run;
  }();
  return recorded;
}

// Every pixel, as after a resize or a palette change.
void BM_ConvertScreen(benchmark::State& state) {
  const Screen screen = PatternScreen();
  const ColourTable table = BuildColourTable(RampLevels());
  const auto width = static_cast<int>(state.range(0));
  const auto height = static_cast<int>(state.range(1));
  ScaledPicture picture;
  picture.Resize(width, height);
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  for (auto _ : state) {
    picture.Convert(screen, table, pixels.data(), width * 4);
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * width * height);
}
BENCHMARK(BM_ConvertScreen)
    ->Args({ScreenWidth, ScreenHeight})
    ->Args({960, 720})
    ->Args({1920, 1440})
    ->Args({2880, 2160})
    ->Unit(benchmark::kMicrosecond);

// One tick of the running intro, as the window gets it: what changed since
// the last tick found, converted, and its rectangles listed. 2880x2160 is
// the picture in a 3840x2160 screen.
void BM_PresentIntroTick(benchmark::State& state) {
  const IntroFrames& intro = Frames();
  const auto width = static_cast<int>(state.range(0));
  const auto height = static_cast<int>(state.range(1));
  PictureUpdater updater;
  updater.Resize(width, height);
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  updater.Update(intro.frames[0], intro.table, pixels.data(), width * 4, true);
  size_t next = 1;
  size_t rects = 0;
  for (auto _ : state) {
    updater.FindChanges(intro.frames[next]);
    updater.Update(intro.frames[next], intro.table, pixels.data(), width * 4, false);
    rects += updater.ChangedRects().size();
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
    next = next + 1 < intro.frames.size() ? next + 1 : 1;
  }
  state.counters["rects_per_tick"] = benchmark::Counter(static_cast<double>(rects) / state.iterations());
}
BENCHMARK(BM_PresentIntroTick)->Args({960, 720})->Args({1920, 1440})->Args({2880, 2160})->Unit(benchmark::kMicrosecond);

void BM_RebuildTableAndConvert(benchmark::State& state) {
  const Screen screen = PatternScreen();
  std::array<uint8_t, 768> levels = RampLevels();
  ScaledPicture picture;
  picture.Resize(ScreenWidth, ScreenHeight);
  std::vector<uint32_t> pixels(VisibleBytes);
  for (auto _ : state) {
    levels[0] = static_cast<uint8_t>((levels[0] + 1) & 63);  // a DAC write since the last tick
    const ColourTable table = BuildColourTable(levels);
    picture.Convert(screen, table, pixels.data(), ScreenWidth * 4);
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * VisibleBytes);
}
BENCHMARK(BM_RebuildTableAndConvert)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velokin

BENCHMARK_MAIN();
