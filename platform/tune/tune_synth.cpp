// The replay (libadplug's RAD player) and the FM chip (Nuked OPL3, which runs
// an OPL2 tune in its OPL2-compatible mode) rendered by the sample clock.
//
// The tune's steps come from the PC timer: the PIT counts its 1,193,182 Hz
// input clock down from a 16-bit divisor (0 meaning 65,536) and interrupts at
// zero. A replay rate of r steps a second is therefore really the divisor
// round(1,193,182 / r), and one step lasts rate x divisor / 1,193,182 samples.
#include "platform/tune/tune_synth.h"

#include <adplug/nemuopl.h>
#include <adplug/rad2.h>
#include <binstr.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/tick_clock.h"

namespace velokin {

namespace {

constexpr uint64_t PitMaxDivisor = PitDivisor;  // the BIOS's own 18.2065 Hz

// The PIT divisor that gives the replay's rate; rates at or below the BIOS
// rate (the 18.2 of a slow-timer tune) are the standard divisor.
uint64_t TimerDivisorFor(float stepsPerSecond) {
  if (!(stepsPerSecond > 0.0f)) {
    return PitMaxDivisor;
  }
  const double divisor = std::round(static_cast<double>(PitInputClockHz) / stepsPerSecond);
  return static_cast<uint64_t>(std::clamp(divisor, 1.0, static_cast<double>(PitMaxDivisor)));
}

// Hands the replay one module that already lies in memory; the name is
// ignored, so nothing is read from the file system.
class MemoryFileProvider : public CFileProvider {
 public:
  MemoryFileProvider(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  binistream* open(std::string) const override {
    // binisstream only reads through the pointer, though it is declared
    // writable.
    auto* stream = new binisstream(const_cast<uint8_t*>(data_), size_);
    stream->setFlag(binio::BigEndian, false);
    return stream;
  }
  void close(binistream* stream) const override { delete stream; }

 private:
  const uint8_t* data_;
  size_t size_;
};

}  // namespace

struct TuneSynth::Impl {
  explicit Impl(int rateHz) : sampleRateHz(rateHz), opl(rateHz) {}

  // Renders frames without stepping; the caller keeps it within one step.
  void Emit(int16_t* stereo, size_t frames) {
    if (playing) {
      opl.update(stereo, static_cast<int>(frames));
    } else {
      std::fill(stereo, stereo + frames * 2, int16_t{0});
    }
  }

  // Starts the next step and works out how many samples it lasts; the
  // fraction of a sample left over is carried into the next step.
  void Step() {
    if (!player->update()) {
      looped = true;
    }
    ++steps;
    const uint64_t owed = static_cast<uint64_t>(sampleRateHz) * timerDivisor + remainder;
    framesLeftInStep = owed / PitInputClockHz;
    remainder = owed % PitInputClockHz;
  }

  int sampleRateHz;
  CNemuopl opl;
  std::unique_ptr<Crad2Player> player;
  bool playing = false;
  bool looped = false;
  uint64_t timerDivisor = PitMaxDivisor;
  uint64_t framesLeftInStep = 0;  // frames before the next step is due
  uint64_t remainder = 0;         // in units of 1 / PitInputClockHz of a frame
  uint64_t steps = 0;
};

TuneSynth::TuneSynth(int sampleRateHz) : impl_(std::make_unique<Impl>(sampleRateHz)) {}

TuneSynth::~TuneSynth() = default;

bool TuneSynth::Load(const uint8_t* data, size_t size) {
  Impl& s = *impl_;
  s.playing = false;
  s.player.reset();
  s.opl.init();
  s.looped = false;
  s.framesLeftInStep = 0;
  s.remainder = 0;
  s.steps = 0;
  auto player = std::make_unique<Crad2Player>(&s.opl);
  if (!player->load("tune.rad", MemoryFileProvider(data, size))) {
    s.opl.init();
    return false;
  }
  s.timerDivisor = TimerDivisorFor(player->getrefresh());
  s.player = std::move(player);
  s.playing = true;
  return true;
}

void TuneSynth::Render(int16_t* stereo, size_t frames) {
  Impl& s = *impl_;
  while (frames > 0) {
    if (s.playing && s.framesLeftInStep == 0) {
      s.Step();
      continue;
    }
    const size_t chunk = s.playing ? static_cast<size_t>(std::min<uint64_t>(frames, s.framesLeftInStep)) : frames;
    s.Emit(stereo, chunk);
    stereo += chunk * 2;
    frames -= chunk;
    if (s.playing) {
      s.framesLeftInStep -= chunk;
    }
  }
}

void TuneSynth::Stop() {
  Impl& s = *impl_;
  s.playing = false;
  s.opl.init();
}

uint64_t TuneSynth::StepCount() const { return impl_->steps; }

bool TuneSynth::HasLooped() const { return impl_->looped; }

bool ReplayTakes(const uint8_t* data, size_t size) {
  // Low, since nothing is rendered: the replay only has to judge the module.
  constexpr int JudgingRateHz = 11025;
  TuneSynth judge(JudgingRateHz);
  return judge.Load(data, size);
}

}  // namespace velokin
