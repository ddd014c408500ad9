// The SDL audio device as the FM chip; the callback is the only place the
// tune is stepped and it never allocates, logs or waits.
#include "platform/tune/sdl_fm_chip.h"

#include <thread>

namespace velokin {

namespace {

constexpr int WantedRateHz = 48000;
// About 21 ms at 48 kHz: the device's buffer, which is what closing it
// waits out (the audio thread's last buffer, then two more to drain), so
// the prompt comes back within a tenth of a second after the program's
// end. A render of the feed's burst takes a third of it even on a busy
// machine (0.04 s of CPU a second of sound), so the device never runs dry
// while one is made.
constexpr Uint16 WantedFramesPerBuffer = 1024;
constexpr Uint8 StereoChannels = 2;
// How long Close waits for the callback to play the fade out: a few
// buffers, in case the audio thread is late.
constexpr auto FadeWait = std::chrono::milliseconds(100);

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
  feed_.HandOver(synth, FadeFrames);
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
  while (!feed_.Faded() && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  std::unique_ptr<TuneSynth> none;
  feed_.HandOver(none, 0);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlFmChip::Callback(void* self, Uint8* stream, int bytes) {
  static_cast<SdlFmChip*>(self)->feed_.Fill(reinterpret_cast<int16_t*>(stream),
                                            static_cast<size_t>(bytes) / (sizeof(int16_t) * StereoChannels));
}

}  // namespace velokin
