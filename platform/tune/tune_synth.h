// The sound of a tune: libadplug's RAD replay driving an OPL emulator, stepped
// by the sample clock. Used by the audio callback of the host and by the
// offline renderer in tools/, so both sound the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace velokin {

// Whether the replay takes a whole RAD module, as a chip's Start judges it
// before it plays: the replay's own check, at a low rate, rendering nothing.
bool ReplayTakes(const uint8_t* data, size_t size);

class TuneSynth {
 public:
  // sampleRateHz is the rate the output runs at (the rate the audio device
  // granted, or the WAV file's rate).
  explicit TuneSynth(int sampleRateHz);
  ~TuneSynth();
  TuneSynth(const TuneSynth&) = delete;
  TuneSynth& operator=(const TuneSynth&) = delete;

  // Takes a whole RAD module from memory (the bytes are copied). False when
  // the replay refuses it; the synth is then silent. Not real-time safe.
  bool Load(const uint8_t* data, size_t size);

  // Fills frames stereo frames (left, right interleaved, 16-bit signed),
  // stepping the replay at its own rate (50 or about 18.2 steps a second)
  // by the sample clock. Silence when nothing is loaded. Real-time safe.
  void Render(int16_t* stereo, size_t frames);

  // Stops the tune and silences the chip; Render gives silence afterwards.
  void Stop();

  // Replay steps taken since Load, for tempo checks.
  uint64_t StepCount() const;

  // True once the replay has come back to a place it played before (the
  // order list's loop).
  bool HasLooped() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace velokin
