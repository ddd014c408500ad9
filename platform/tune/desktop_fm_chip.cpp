/*
 * Chooses between two FM chips by probing them in turn, then forwards the calls to the one kept in
 * chip_.
 */
#include "platform/tune/desktop_fm_chip.h"

#include <cstdlib>
#include <string_view>

#include "platform/tune/pulse_fm_chip.h"
#include "platform/tune/sdl_fm_chip.h"

namespace velokin {

bool SoundServerTriedFirst(const char* sdlAudioDriver) {
  if (sdlAudioDriver == nullptr) {
    return true;
  }
  // SDL takes a list, tried in its order.
  const std::string_view list(sdlAudioDriver);
  const std::string_view first = list.substr(0, list.find(','));
  // An empty first entry names no driver, so ",alsa" still tries the server first; "alsa,pulse"
  // does not.
  return first.empty() || first == "pulseaudio" || first == "pulse";
}

bool DesktopFmChip::Probe() {
  if (chip_) {
    return true;
  }
  if (SoundServerTriedFirst(std::getenv("SDL_AUDIODRIVER"))) {
    chip_ = std::make_unique<PulseFmChip>();
    if (chip_->Probe()) {
      return true;
    }
  }
  // Replacing the pointer destroys a server chip that failed before SDL is probed.
  chip_ = std::make_unique<SdlFmChip>();
  if (chip_->Probe()) {
    return true;
  }
  // With no chip held, Start returns false and a later Probe tries again.
  chip_.reset();
  return false;
}

bool DesktopFmChip::Start(const uint8_t* data, size_t size) { return chip_ && chip_->Start(data, size); }

void DesktopFmChip::Stop() {
  if (chip_) {
    chip_->Stop();
  }
}

void DesktopFmChip::Close() {
  if (chip_) {
    chip_->Close();
    chip_.reset();
  }
}

}  // namespace velokin
