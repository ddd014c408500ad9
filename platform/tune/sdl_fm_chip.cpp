// The SDL audio device as the FM chip; the callback is the only place the
// tune is stepped and it never allocates, logs or waits.
#include "platform/tune/sdl_fm_chip.h"

#include <cstring>

namespace velokin {

namespace {

constexpr int WantedRateHz = 48000;
// About 340 ms at 48 kHz. The emulator needs the same instructions per
// second of sound however it is called, but each wake-up of the audio thread
// starts on a cold core (on a busy or virtual machine, often one that others
// use too), where they cost far more than in a tight loop; fewer, longer
// wake-ups keep that down. Nothing waits on the latency: the tune is not tied
// to the picture, and the exit hook silences it at once.
constexpr Uint16 WantedFramesPerBuffer = 16384;
constexpr Uint8 StereoChannels = 2;

}  // namespace

SdlFmChip::~SdlFmChip() { Close(); }

bool SdlFmChip::Probe() {
  if (device_ != 0) {
    return true;
  }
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
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlFmChip::HandOver(std::unique_ptr<TuneSynth>& synth) {
  SDL_LockAudioDevice(device_);
  synth_.swap(synth);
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
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  synth_.reset();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlFmChip::Callback(void* self, Uint8* stream, int bytes) {
  auto& chip = *static_cast<SdlFmChip*>(self);
  const size_t frames = static_cast<size_t>(bytes) / (sizeof(int16_t) * StereoChannels);
  if (chip.synth_) {
    chip.synth_->Render(reinterpret_cast<int16_t*>(stream), frames);
  } else {
    std::memset(stream, 0, static_cast<size_t>(bytes));
  }
}

}  // namespace velokin
