// The desktop's FM chip: the sound server's stream where a server answers,
// SDL's audio devices (ALSA, or the driver SDL_AUDIODRIVER names) where
// none does or another driver is asked for.
#pragma once

#include <memory>

#include "platform/tune/tune_player.h"

namespace velokin {

// Whether a sound server is tried first, given SDL_AUDIODRIVER's value
// (null when unset): unless it names a driver other than PulseAudio's, or
// lists one first.
bool SoundServerTriedFirst(const char* sdlAudioDriver);

class DesktopFmChip : public FmChip {
 public:
  bool Probe() override;
  bool Start(const uint8_t* data, size_t size) override;
  void Stop() override;
  void Close() override;

 private:
  std::unique_ptr<FmChip> chip_;  // the one that answered
};

}  // namespace velokin
