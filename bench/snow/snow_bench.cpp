// What the snow costs per main-loop iteration: two snowfall steps, or one melt
// step, on a picture with solid ground, restarted each phase so the piles
// stay as high as a real phase makes them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/random.h"
#include "screen/pcx.h"
#include "screen/screen.h"
#include "snow/melt.h"
#include "snow/snowfall.h"

namespace velokin {
namespace {

constexpr int SnowfallTicks = 3000;
constexpr int MeltTicks = 501;
constexpr uint32_t Seed = 1225;

// Ledges, slopes of several steepness and a filled hill, with some colour 128
// that flakes fall through, so every branch of a flake step is taken. The sky
// keeps clear of the colours the effects draw in.
void PaintSyntheticPicture(Screen& screen) {
  for (int y = 0; y < ScreenHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      screen[PixelOffset(static_cast<int16_t>(x), static_cast<int16_t>(y))] =
          static_cast<uint8_t>((x * 3 + y) % 100 == 0 ? 128 : 16 + y / 4);
    }
  }
  auto solid = [&screen](int x, int y) { screen[PixelOffset(static_cast<int16_t>(x), static_cast<int16_t>(y))] = 180; };
  for (int x = 20; x < 120; ++x) {
    solid(x, 70);
  }
  for (int x = 180; x < 300; ++x) {
    solid(x, 95);
  }
  for (int i = 0; i < 60; ++i) {
    solid(130 + i, 60 + i);  // steep: one row per column
  }
  for (int i = 0; i < 90; ++i) {
    solid(200 + i, 100 + i / 3);  // shallow: one row per three columns
  }
  for (int x = 0; x < ScreenWidth; ++x) {
    const int top = 150 + (x % 80 < 40 ? x % 40 : 40 - x % 40) / 2;
    for (int y = top; y < 185; ++y) {
      solid(x, y);
    }
  }
}

// The picture the intro shows if the build has made it, else the synthetic one.
std::string LoadPicture(Screen& screen) {
  std::ifstream file(VELOKIN_PICTURE_PATH, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (bytes.size() > PcxHeaderBytes) {
    Palette palette{};
    DecodePcxData(bytes.data() + PcxHeaderBytes, bytes.size() - PcxHeaderBytes, palette, screen);
    return "velokin.002";
  }
  PaintSyntheticPicture(screen);
  return "synthetic picture";
}

// The start of a snowfall phase as the intro has it: picture, flakes run
// ahead, Background copied.
struct SnowRun {
  SnowRun() : random(Seed) {
    source = LoadPicture(picture);
    Restart();
  }
  void Restart() {
    screen = picture;
    InitSnow(snow, screen, random);
    std::copy(screen.begin(), screen.begin() + VisibleBytes, background.begin());
  }
  void Tick() {
    StepSnow(snow, true, screen, &background, random);
    StepSnow(snow, true, screen, &background, random);
  }

  Screen picture{};
  Screen screen{};
  Background background{};
  SnowState snow{};
  Random random;
  std::string source;
};

void BM_SnowfallIteration(benchmark::State& state) {
  SnowRun run;
  int tick = 0;
  for (auto _ : state) {
    if (tick == SnowfallTicks) {
      state.PauseTiming();
      run.Restart();
      tick = 0;
      state.ResumeTiming();
    }
    run.Tick();
    ++tick;
    benchmark::ClobberMemory();
  }
  state.SetLabel(run.source);
}
BENCHMARK(BM_SnowfallIteration);

void BM_MeltIteration(benchmark::State& state) {
  // The melt starts from what a whole snowfall phase left behind.
  SnowRun run;
  for (int tick = 0; tick < SnowfallTicks; ++tick) {
    run.Tick();
  }
  const Screen piled = run.screen;
  MeltOrder order{};
  InitMeltOrder(order, run.random);
  int tick = 0;
  for (auto _ : state) {
    if (tick == MeltTicks) {
      state.PauseTiming();
      run.screen = piled;
      tick = 0;
      state.ResumeTiming();
    }
    StepMelt(order, run.screen, run.background);
    ++tick;
    benchmark::ClobberMemory();
  }
  state.SetLabel(run.source);
}
BENCHMARK(BM_MeltIteration);

}  // namespace
}  // namespace velokin

BENCHMARK_MAIN();
