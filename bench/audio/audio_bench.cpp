// What the audio callback costs: CPU seconds spent per second of sound
// rendered, in device-sized buffers. Plays the intro's tune when the build
// has made it, else the small test tune.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/tune/tune_synth.h"
#include "tools/tune/tune_fixtures.h"

namespace velokin {
namespace {

constexpr size_t FramesPerBuffer = 1024;

std::vector<uint8_t> BenchTune(benchmark::State& state) {
  std::ifstream in(VELOKIN_TUNE_PATH, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!bytes.empty()) {
    state.SetLabel("velokin.001");
    return bytes;
  }
  state.SetLabel("test tune");
  return MakeFixtureTune(FixtureKind::Minimal);
}

void BM_RenderBuffer(benchmark::State& state) {
  const int rateHz = static_cast<int>(state.range(0));
  const std::vector<uint8_t> tune = BenchTune(state);
  TuneSynth synth(rateHz);
  if (!synth.Load(tune.data(), tune.size())) {
    state.SkipWithError("the replay refused the tune");
    return;
  }
  std::vector<int16_t> buffer(FramesPerBuffer * 2);
  for (auto _ : state) {
    synth.Render(buffer.data(), FramesPerBuffer);
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
  const double soundSeconds = static_cast<double>(FramesPerBuffer) / rateHz;
  // Seconds of sound per CPU second, inverted.
  state.counters["cpu_s_per_sound_s"] =
      benchmark::Counter(soundSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RenderBuffer)->Arg(44100)->Arg(48000);

}  // namespace
}  // namespace velokin

BENCHMARK_MAIN();
