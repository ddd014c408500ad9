// The per-tick cost of showing the window: the visible bytes through the DAC
// colours into host pixels, with and without a palette change.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "platform/picture/colour_table.h"
#include "platform/picture/scaled_picture.h"

namespace velokin {
namespace {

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

// At the picture's size (a GPU renderer scales it) and at the default
// window's 960x720 (the software renderer's texture).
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
BENCHMARK(BM_ConvertScreen)->Args({ScreenWidth, ScreenHeight})->Args({960, 720})->Unit(benchmark::kMicrosecond);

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
