// The SDL audio device as the FM chip; the callback is the only place the
// tune is stepped and it never allocates, logs or waits.
#include "platform/tune/sdl_fm_chip.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace velokin {

namespace {

constexpr int WantedRateHz = 48000;
// About 21 ms at 48 kHz: the device's buffer, which is what closing it
// waits out (the audio thread's last buffer, then two more to drain), so
// the prompt comes back within a tenth of a second after the program's
// end. A render of RenderAheadFrames takes a third of it even on a busy
// machine (0.04 s of CPU a second of sound), so the device never runs dry
// while one is made.
constexpr Uint16 WantedFramesPerBuffer = 1024;
// About 170 ms at 48 kHz, rendered at a time and handed out buffer by
// buffer. The emulator needs the same instructions per second of sound
// however it is called, but each burst starts on a cold core (on a busy or
// virtual machine, often one that others use too), where they cost far more
// than in a tight loop; fewer, longer bursts keep that down.
constexpr size_t RenderAheadFrames = 8192;
// About 5 ms: a tune cut off mid-wave clicks, one that fades out so briefly
// does not, and the end still sounds like a stop.
constexpr size_t FadeFrames = 256;
constexpr Uint8 StereoChannels = 2;
// How long Close waits for the callback to play the fade out: a few
// buffers, in case the audio thread is late.
constexpr auto FadeWait = std::chrono::milliseconds(100);

// Before SDL starts the audio subsystem, so no thread of it reads the
// environment meanwhile.
void AskSoundServerForLongBuffer() { ::setenv("PULSE_LATENCY_MSEC", std::to_string(SoundServerBufferMs).c_str(), 0); }

}  // namespace

SdlFmChip::~SdlFmChip() { Close(); }

bool SdlFmChip::Probe() {
  if (device_ != 0) {
    return true;
  }
  AskSoundServerForLongBuffer();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = WantedRateHz;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = StereoChannels;
  wanted.samples = WantedFramesPerBuffer;
  wanted.callback = &SdlFmChip::Callback;
  wanted.userdata = this;
  SDL_AudioSpec granted{};
  // Format and channels are fixed, so SDL converts if the hardware differs;
  // the rate is taken as granted, since the synth renders at any rate.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &granted, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  sampleRateHz_ = granted.freq;
  ahead_.assign(RenderAheadFrames * StereoChannels, 0);
  aheadAt_ = aheadEnd_ = 0;
  faded_ = true;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlFmChip::HandOver(std::unique_ptr<TuneSynth>& synth) {
  SDL_LockAudioDevice(device_);
  const bool stopping = !synth && synth_;
  synth_.swap(synth);
  // What is rendered ahead of the old tune fades out; a new one starts
  // afresh.
  aheadEnd_ = stopping ? std::min(aheadEnd_, aheadAt_ + FadeFrames) : aheadAt_;
  fadeFrames_ = aheadEnd_ - aheadAt_;
  faded_ = fadeFrames_ == 0;
  SDL_UnlockAudioDevice(device_);
}

bool SdlFmChip::Start(const uint8_t* data, size_t size) {
  if (device_ == 0) {
    return false;
  }
  auto synth = std::make_unique<TuneSynth>(sampleRateHz_);
  if (!synth->Load(data, size)) {
    return false;
  }
  HandOver(synth);
  return true;  // the previous replay, if any, is freed here, off the audio thread
}

void SdlFmChip::Stop() {
  if (device_ == 0) {
    return;
  }
  std::unique_ptr<TuneSynth> none;
  HandOver(none);
}

void SdlFmChip::Close() {
  if (device_ == 0) {
    return;
  }
  const auto giveUp = std::chrono::steady_clock::now() + FadeWait;
  while (!faded_.load() && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  synth_.reset();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlFmChip::Callback(void* self, Uint8* stream, int bytes) {
  auto& chip = *static_cast<SdlFmChip*>(self);
  auto* out = reinterpret_cast<int16_t*>(stream);
  size_t frames = static_cast<size_t>(bytes) / (sizeof(int16_t) * StereoChannels);
  while (frames > 0) {
    if (chip.aheadAt_ == chip.aheadEnd_) {
      if (!chip.synth_) {
        chip.faded_ = true;
        std::memset(out, 0, frames * sizeof(int16_t) * StereoChannels);
        return;
      }
      chip.synth_->Render(chip.ahead_.data(), RenderAheadFrames);
      chip.aheadAt_ = 0;
      chip.aheadEnd_ = RenderAheadFrames;
    }
    const size_t count = std::min(frames, chip.aheadEnd_ - chip.aheadAt_);
    const int16_t* from = chip.ahead_.data() + chip.aheadAt_ * StereoChannels;
    if (chip.synth_) {
      std::memcpy(out, from, count * sizeof(int16_t) * StereoChannels);
    } else {
      // The fade: the gain falls from 1 to 0 over what is left ahead.
      for (size_t i = 0; i < count * StereoChannels; ++i) {
        const size_t left = chip.aheadEnd_ - chip.aheadAt_ - i / StereoChannels;
        out[i] =
            static_cast<int16_t>(from[i] * static_cast<int32_t>(left - 1) / static_cast<int32_t>(chip.fadeFrames_));
      }
    }
    chip.aheadAt_ += count;
    out += count * StereoChannels;
    frames -= count;
  }
  if (!chip.synth_ && chip.aheadAt_ == chip.aheadEnd_) {
    chip.faded_ = true;
  }
}

}  // namespace velokin
