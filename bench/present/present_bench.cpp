// The per-tick cost of showing the window: the visible bytes through the DAC
// colours into host pixels, with and without a palette change.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "platform/sdl/colour_table.h"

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

void BM_ConvertScreen(benchmark::State& state) {
  const Screen screen = PatternScreen();
  const ColourTable table = BuildColourTable(RampLevels());
  std::vector<uint32_t> pixels(VisibleBytes);
  for (auto _ : state) {
    ConvertScreen(screen, table, pixels.data(), ScreenWidth * 4);
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * VisibleBytes);
}
BENCHMARK(BM_ConvertScreen)->Unit(benchmark::kMicrosecond);

void BM_RebuildTableAndConvert(benchmark::State& state) {
  const Screen screen = PatternScreen();
  std::array<uint8_t, 768> levels = RampLevels();
  std::vector<uint32_t> pixels(VisibleBytes);
  for (auto _ : state) {
    levels[0] = static_cast<uint8_t>((levels[0] + 1) & 63);  // a DAC write since the last tick
    const ColourTable table = BuildColourTable(levels);
    ConvertScreen(screen, table, pixels.data(), ScreenWidth * 4);
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * VisibleBytes);
}
BENCHMARK(BM_RebuildTableAndConvert)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velokin

BENCHMARK_MAIN();
