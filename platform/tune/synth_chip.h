// The FM chip of a recording: the tune player's Start and Stop go to a
// TuneSynth that the recorder renders by the picture's clock, tick by tick,
// instead of an audio device's callback.
#pragma once

#include <memory>

#include "platform/tune/tune_player.h"
#include "platform/tune/tune_synth.h"

namespace velokin {

class SynthChip : public FmChip {
 public:
  explicit SynthChip(std::shared_ptr<TuneSynth> synth) : synth_(std::move(synth)) {}
  bool Probe() override { return true; }
  bool Start(const uint8_t* data, size_t size) override { return synth_->Load(data, size); }
  void Stop() override { synth_->Stop(); }
  void Close() override {}

 private:
  std::shared_ptr<TuneSynth> synth_;
};

}  // namespace velokin
