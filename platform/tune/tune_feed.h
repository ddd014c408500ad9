// What an audio device's callback hands out: the tune rendered ahead in
// long bursts and given out in the device's smaller pieces, and after a
// stop a few milliseconds' fade of what was rendered ahead, then silence.
// Shared by the chips that pull sound on a device's thread; the caller
// holds whatever lock keeps the device's thread out while it calls.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/tune/tune_synth.h"

namespace velokin {

// About 5 ms at 48 kHz: a tune cut off mid-wave clicks, one that fades out
// so briefly does not, and the end still sounds like a stop.
constexpr size_t FadeFrames = 256;

class TuneFeed {
 public:
  TuneFeed();

  // Puts synth in to play from its start (or none, to stop) and hands the
  // one that played back in synth, to be freed off the device's thread.
  // fadeFrames of what is rendered ahead of a stopped tune fade out; a new
  // tune starts afresh.
  void HandOver(std::unique_ptr<TuneSynth>& synth, size_t fadeFrames);

  // Fills frames stereo frames; real-time safe.
  void Fill(int16_t* stereo, size_t frames);

  // Nothing of a stopped tune is left to hand out; read from any thread.
  bool Faded() const { return faded_.load(); }

 private:
  std::unique_ptr<TuneSynth> synth_;
  // The tune rendered ahead, frames aheadAt_..aheadEnd_ still to hand out;
  // after a stop only the fade's fadeFrames_ are left of it.
  std::vector<int16_t> ahead_;
  size_t aheadAt_ = 0;
  size_t aheadEnd_ = 0;
  size_t fadeFrames_ = 0;
  std::atomic<bool> faded_{true};
};

}  // namespace velokin
