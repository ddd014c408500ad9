// The FM chip of the browser host: the page's sound engine (page.js), which
// runs a TuneSynth of its own off the main thread (an AudioWorklet, or a
// ScriptProcessor where the browser has none) and plays once the page may
// make sound, after the first click or key.
#pragma once

#include "platform/tune/tune_player.h"

namespace velokin {

class WebFmChip : public FmChip {
 public:
  // True when the browser can make sound at all (it has Web Audio).
  bool Probe() override;
  // The replay judges the tune here first, so a refused one fails at once,
  // as on the native chip; the engine then gets a copy of the bytes.
  bool Start(const uint8_t* data, size_t size) override;
  void Stop() override;
  void Close() override;

 private:
  bool open_ = false;
};

}  // namespace velokin
