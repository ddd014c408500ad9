// The headless replay: the whole program, set-up to farewell, on the scripted
// platform with a fixed seed and the built picture and tune, as fast as the
// machine runs it. Prints how many main-loop iterations it managed a second.
//
//   velokin_replay [ITERATIONS [DATA_DIR]]
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "driver/intro.h"
#include "platform/scripted/scripted_platform.h"
#include "platform/tune/recording_fm_chip.h"
#include "tests/support/intro_files.h"
#include "tools/headless/headless_run.h"

namespace velokin {
namespace {

constexpr uint64_t DefaultIterations = 200000;  // about three hours of intro
constexpr TimeOfDay ReplayTime{12, 0, 0, 0};    // the seed: the same run every time

// FNV-1a over the window, so two replays can be compared at a glance.
uint64_t WindowDigest(const Screen& screen) {
  uint64_t hash = 14695981039346656037ull;
  for (uint8_t byte : screen) {
    hash = (hash ^ byte) * 1099511628211ull;
  }
  return hash;
}

int Replay(uint64_t iterations, const std::string& dataDir) {
  const IntroFiles files = ReadIntroFiles(dataDir);
  ScriptedPlatform platform;
  platform.SetTimeOfDay(ReplayTime);
  platform.AddFile(PictureFileName, files.picture);
  if (!files.tune.empty()) {
    platform.AddFile(TuneFileName, files.tune);
  }
  platform.UseTunePlayer(std::make_unique<RecordingFmChip>(std::make_shared<FmChipLog>()));

  const auto start = std::chrono::steady_clock::now();
  const int exitCode = RunHeadless(platform, static_cast<uint32_t>(iterations), [](uint32_t, ScriptedPlatform&) {});
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

  const uint64_t ran = platform.idleCalls;
  std::printf("picture: %s\n", files.builtPicture ? "built velokin.002" : "painted stand-in (velokin.002 not built)");
  std::printf("tune: %s\n", files.tune.empty() ? "none" : "built velokin.001");
  std::printf("iterations: %llu in %.3f s\n", static_cast<unsigned long long>(ran), elapsed.count());
  std::printf("iterations per second: %.0f\n", static_cast<double>(ran) / elapsed.count());
  std::printf("window digest: %016llx\n", static_cast<unsigned long long>(WindowDigest(platform.VideoMemory())));
  if (exitCode != 0 || ran != iterations) {
    std::fprintf(stderr, "velokin_replay: the program ended with %d after %llu iterations\n", exitCode,
                 static_cast<unsigned long long>(ran));
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace velokin

int main(int argc, char** argv) {
  const uint64_t iterations = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : velokin::DefaultIterations;
  const std::string dataDir = argc > 2 ? argv[2] : VELOKIN_DATA_DIR;
  if (iterations == 0 || iterations > UINT32_MAX) {
    std::fprintf(stderr, "usage: velokin_replay [ITERATIONS (1..4294967295) [DATA_DIR]]\n");
    return 2;
  }
  return velokin::Replay(iterations, dataDir);
}
