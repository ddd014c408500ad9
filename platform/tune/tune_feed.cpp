#include "platform/tune/tune_feed.h"

#include <algorithm>
#include <cstring>

namespace velokin {

namespace {

// About 170 ms at 48 kHz, rendered at a time and handed out piece by piece.
// The emulator needs the same instructions per second of sound however it
// is called, but each burst starts on a cold core (on a busy or virtual
// machine, often one that others use too), where they cost far more than
// in a tight loop; fewer, longer bursts keep that down.
constexpr size_t RenderAheadFrames = 8192;
constexpr size_t StereoChannels = 2;

}  // namespace

TuneFeed::TuneFeed() : ahead_(RenderAheadFrames * StereoChannels, 0) {}

void TuneFeed::HandOver(std::unique_ptr<TuneSynth>& synth, size_t fadeFrames) {
  const bool stopping = !synth && synth_;
  synth_.swap(synth);
  aheadEnd_ = stopping ? std::min(aheadEnd_, aheadAt_ + fadeFrames) : aheadAt_;
  fadeFrames_ = aheadEnd_ - aheadAt_;
  faded_ = fadeFrames_ == 0;
}

void TuneFeed::Fill(int16_t* out, size_t frames) {
  while (frames > 0) {
    if (aheadAt_ == aheadEnd_) {
      if (!synth_) {
        faded_ = true;
        std::memset(out, 0, frames * sizeof(int16_t) * StereoChannels);
        return;
      }
      synth_->Render(ahead_.data(), RenderAheadFrames);
      aheadAt_ = 0;
      aheadEnd_ = RenderAheadFrames;
    }
    const size_t count = std::min(frames, aheadEnd_ - aheadAt_);
    const int16_t* from = ahead_.data() + aheadAt_ * StereoChannels;
    if (synth_) {
      std::memcpy(out, from, count * sizeof(int16_t) * StereoChannels);
    } else {
      // The fade: the gain falls from 1 to 0 over what is left ahead.
      for (size_t i = 0; i < count * StereoChannels; ++i) {
        const size_t left = aheadEnd_ - aheadAt_ - i / StereoChannels;
        out[i] = static_cast<int16_t>(from[i] * static_cast<int32_t>(left - 1) / static_cast<int32_t>(fadeFrames_));
      }
    }
    aheadAt_ += count;
    out += count * StereoChannels;
    frames -= count;
  }
  if (!synth_ && aheadAt_ == aheadEnd_) {
    faded_ = true;
  }
}

}  // namespace velokin
