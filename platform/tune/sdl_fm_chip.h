// The FM chip where no sound server answers: a TuneSynth behind an SDL
// audio device (ALSA, or the driver SDL_AUDIODRIVER names). The
// tune is stepped from the audio callback by the device's sample clock, so
// it keeps its tempo whatever the main loop does.
#pragma once

#include <cstdint>
#include <memory>

#include <SDL.h>

#include "platform/tune/tune_feed.h"
#include "platform/tune/tune_player.h"
#include "platform/tune/tune_synth.h"

namespace velokin {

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
  TuneFeed feed_;  // the callback's; changed only under the device lock
};

}  // namespace velokin
