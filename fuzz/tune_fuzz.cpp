// Fuzzes the tune player: the bytes as the tune file, loaded through the
// scripted platform's files and heap by the real player with a silent chip,
// and a tune the player accepts then replayed for a stretch of steps. The
// result is always one of the codes a file's content can cause, the exit hook
// gives every byte back to the heap, and the replay never faults.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scripted/scripted_platform.h"
#include "platform/tune/recording_fm_chip.h"
#include "platform/tune/tune_player.h"
#include "platform/tune/tune_synth.h"

namespace velokin {
namespace {

constexpr int RenderRateHz = 8000;  // the emulated chip costs the same at any rate
// About a second of a tune: ten or so lines of pattern data. Each step costs
// the emulated chip's time, about half a millisecond, so this is the most
// that still lets a run reach a million inputs.
constexpr uint64_t ReplaySteps = 64;
constexpr size_t RenderChunkFrames = 256;
constexpr uint32_t MaxTuneBytes = 65528;

void Require(bool holds) {
  if (!holds) {
    __builtin_trap();
  }
}

void Replay(const std::vector<uint8_t>& tune) {
  TuneSynth synth(RenderRateHz);
  Require(synth.Load(tune.data(), tune.size()));
  std::vector<int16_t> stereo(RenderChunkFrames * 2);
  while (synth.StepCount() < ReplaySteps) {
    synth.Render(stereo.data(), RenderChunkFrames);
  }
}

void FuzzTune(const uint8_t* data, size_t size) {
  ScriptedPlatform platform;
  auto log = std::make_shared<FmChipLog>();
  platform.UseTunePlayer(std::make_unique<RecordingFmChip>(log));
  platform.AddFile("tune.rad", std::vector<uint8_t>(data, data + size));
  const uint32_t heapBefore = platform.HeapFree();
  platform.InstallTunePlayer();
  const auto result = static_cast<TuneResult>(platform.LoadTuneFile("tune.rad", 0, 0));
  switch (result) {
    case TuneResult::Playing:
      Require(log->startedTune == std::vector<uint8_t>(data, data + std::min<size_t>(size, MaxTuneBytes)));
      Replay(log->startedTune);
      break;
    case TuneResult::BadSizeOrIo: Require(size == 0); break;
    case TuneResult::BadSignature:
    case TuneResult::BadVersion: break;
    default: Require(false);
  }
  try {
    platform.Terminate(0, {});
  } catch (const ProgramExit&) {
  }
  Require(platform.HeapFree() == heapBefore);
}

}  // namespace
}  // namespace velokin

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velokin::FuzzTune(data, size);
  return 0;
}
