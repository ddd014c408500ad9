// The tune synth as plain functions, for the page's sound engine. The engine
// runs them in an instance of this same module of its own, inside the audio
// worklet (or on the main thread under a ScriptProcessor), so the tune is
// rendered by the replay and emulator the native program uses.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdlib>

#include "platform/tune/tune_synth.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE velokin::TuneSynth* velokin_synth_create(int sampleRateHz) {
  return new velokin::TuneSynth(sampleRateHz);
}

// Takes the module's bytes (copied); 0 when the replay refuses them.
EMSCRIPTEN_KEEPALIVE int velokin_synth_load(velokin::TuneSynth* synth, const uint8_t* data, size_t size) {
  return synth->Load(data, size) ? 1 : 0;
}

// Interleaved 16-bit stereo frames.
EMSCRIPTEN_KEEPALIVE void velokin_synth_render(velokin::TuneSynth* synth, int16_t* stereo, size_t frames) {
  synth->Render(stereo, frames);
}

EMSCRIPTEN_KEEPALIVE void velokin_synth_stop(velokin::TuneSynth* synth) { synth->Stop(); }

EMSCRIPTEN_KEEPALIVE void* velokin_alloc(size_t bytes) { return std::malloc(bytes); }
}
