// The FM chip of the SDL host: a TuneSynth behind an SDL audio device. The
// tune is stepped from the audio callback by the device's sample clock, so
// it keeps its tempo whatever the main loop does.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include <SDL.h>

#include "platform/tune/tune_player.h"
#include "platform/tune/tune_synth.h"

namespace velokin {

// What a sound server (PulseAudio, or PipeWire's pulse server) is asked to
// hold of the stream. Behind a server most of the sound's cost is wake-ups,
// and a server follows the stream's latency: with the device's 21 ms buffer
// as the stream's it wakes some 700 times a second, with 100 ms some 200.
// Our own buffer stays short, so the end still waits little: the fade goes
// out with the next request, and the server asks every quarter of its
// latency or so. Probe sets it as PULSE_LATENCY_MSEC, which libpulse reads
// as the stream opens, unless the user has set that. Direct ALSA and the
// dummy driver ignore it.
constexpr int SoundServerBufferMs = 100;

class SdlFmChip : public FmChip {
 public:
  SdlFmChip() = default;
  ~SdlFmChip() override;
  SdlFmChip(const SdlFmChip&) = delete;
  SdlFmChip& operator=(const SdlFmChip&) = delete;

  // Opens the default output device (signed 16-bit stereo) and lets it run
  // silent. False, with the audio subsystem released again, when there is
  // no device to open.
  bool Probe() override;
  // Prepares the replay here on the calling thread and hands it to the
  // callback under the device lock. False when the replay refuses the tune.
  bool Start(const uint8_t* data, size_t size) override;
  // Takes the replay back from the callback, which fades out what it has
  // rendered ahead within a few milliseconds and plays silence from then.
  void Stop() override;
  // Lets the fade play out, closes the device (the callback has returned
  // for good by then), then frees the replay.
  void Close() override;

  // The rate the device granted; 0 before a successful Probe.
  int SampleRateHz() const { return sampleRateHz_; }

 private:
  static void Callback(void* self, Uint8* stream, int bytes);
  // Swaps synth with the callback's one under the device lock.
  void HandOver(std::unique_ptr<TuneSynth>& synth);

  SDL_AudioDeviceID device_ = 0;
  int sampleRateHz_ = 0;
  std::unique_ptr<TuneSynth> synth_;  // the callback's; changed only under the device lock
  // The callback's sound rendered ahead, frames aheadAt_..aheadEnd_ still to
  // play; after a Stop only the fade's fadeFrames_ are left of it.
  std::vector<int16_t> ahead_;
  size_t aheadAt_ = 0;
  size_t aheadEnd_ = 0;
  size_t fadeFrames_ = 0;
  std::atomic<bool> faded_{true};  // nothing of a stopped tune is left to play
};

}  // namespace velokin
