/*
 * Passes tunes to the page's sound engine, which Probe must open first.
 */
#include "platform/web/web_fm_chip.h"

#include "platform/tune/tune_synth.h"
#include "platform/web/page_bridge.h"

namespace velokin {

bool WebFmChip::Probe() {
  // An engine already open is not opened again.
  open_ = open_ || velokin_audio_open() != 0;
  return open_;
}

bool WebFmChip::Start(const uint8_t* data, size_t size) {
  if (!open_) {
    return false;
  }
  if (!ReplayTakes(data, size)) {
    return false;
  }
  velokin_audio_play(data, size);
  return true;
}

void WebFmChip::Stop() {
  if (open_) {
    velokin_audio_stop();
  }
}

void WebFmChip::Close() {
  if (open_) {
    velokin_audio_close();
    // Start now fails until Probe opens the engine again.
    open_ = false;
  }
}

}  // namespace velokin
