// The sound server's stream as the FM chip; the write callback, on the
// loop's thread, is the only place the tune is stepped.
#include "platform/tune/pulse_fm_chip.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <pulse/rtclock.h>

namespace velokin {

namespace {

constexpr int FallbackRateHz = 48000;
constexpr int LeastRateHz = 8000;
constexpr int MostRateHz = 192000;
constexpr uint8_t StereoChannels = 2;
constexpr size_t FrameBytes = sizeof(int16_t) * StereoChannels;
constexpr uint64_t UsecPerSecond = 1000000;
// A server that does not answer within this is taken for none; the tune
// then goes to SDL's devices.
constexpr uint64_t ConnectWaitUsec = 1000000;
// What the server is asked to hold: behind a server most of the sound's
// cost is wake-ups, of the program and of the server, and they follow the
// latency: at a quarter of a second PulseAudio wakes 40 times a second and
// the program 11 (PipeWire's pulse server some 120 and 25: its own clock,
// whatever is asked), and a start or a stop still sounds at once (see
// Rewrite). Asking for smaller requests than the server's own choice
// only wakes PulseAudio more.
constexpr uint32_t StreamLatencyMs = 250;
// Room between what sounds now and the first frame rewritten: the time the
// rewrite takes to reach the sink, and the sink's own safety margin.
constexpr uint64_t RewriteMarginMs = 15;
// The frames remembered, by frame, for a stop's fade: more than the
// server holds.
constexpr uint64_t RememberedMs = 1000;
// How long Close lets the fade sound at most; a stalled server loses the
// rest.
constexpr auto FadeWait = std::chrono::milliseconds(80);

uint64_t FramesOf(uint64_t ms, int rateHz) { return ms * static_cast<uint64_t>(rateHz) / 1000; }

}  // namespace

struct PulseFmChip::Wait {
  pa_threaded_mainloop* loop;
  bool expired = false;
  static void OnExpiry(pa_mainloop_api* /*api*/, pa_time_event* /*event*/, const struct timeval* /*when*/, void* self) {
    auto& wait = *static_cast<Wait*>(self);
    wait.expired = true;
    pa_threaded_mainloop_signal(wait.loop, 0);
  }
};

template <typename Done>
bool PulseFmChip::WaitFor(Done done, uint64_t usec) {
  Wait wait{loop_};
  pa_time_event* expiry = pa_context_rttime_new(context_, pa_rtclock_now() + usec, &Wait::OnExpiry, &wait);
  bool finished = done();
  while (!finished && !wait.expired && expiry != nullptr) {
    pa_threaded_mainloop_wait(loop_);
    finished = done();
  }
  if (expiry != nullptr) {
    pa_threaded_mainloop_get_api(loop_)->time_free(expiry);
  }
  return finished;
}

PulseFmChip::~PulseFmChip() { Close(); }

void PulseFmChip::OnContextState(pa_context* /*context*/, void* self) {
  pa_threaded_mainloop_signal(static_cast<PulseFmChip*>(self)->loop_, 0);
}

void PulseFmChip::OnStreamState(pa_stream* /*stream*/, void* self) {
  pa_threaded_mainloop_signal(static_cast<PulseFmChip*>(self)->loop_, 0);
}

void PulseFmChip::OnSinkInfo(pa_context* /*context*/, const pa_sink_info* info, int last, void* self) {
  auto& chip = *static_cast<PulseFmChip*>(self);
  if (info != nullptr && info->sample_spec.rate >= LeastRateHz && info->sample_spec.rate <= MostRateHz) {
    chip.sampleRateHz_ = static_cast<int>(info->sample_spec.rate);
  }
  if (last != 0) {
    pa_threaded_mainloop_signal(chip.loop_, 0);
  }
}

void PulseFmChip::OnWrite(pa_stream* /*stream*/, size_t bytes, void* self) {
  static_cast<PulseFmChip*>(self)->Feed(bytes / FrameBytes);
}

bool PulseFmChip::Probe() {
  if (stream_ != nullptr) {
    return true;
  }
  loop_ = pa_threaded_mainloop_new();
  if (loop_ == nullptr) {
    return false;
  }
  pa_proplist* about = pa_proplist_new();
  pa_proplist_sets(about, PA_PROP_APPLICATION_NAME, "Velokin");
  pa_proplist_sets(about, PA_PROP_APPLICATION_ICON_NAME, "velokin");
  pa_proplist_sets(about, PA_PROP_MEDIA_ROLE, "game");
  context_ = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop_), "Velokin", about);
  pa_proplist_free(about);
  if (context_ == nullptr || pa_threaded_mainloop_start(loop_) < 0) {
    Release();
    return false;
  }
  pa_threaded_mainloop_lock(loop_);
  const bool open = Connect() && OpenStream();
  pa_threaded_mainloop_unlock(loop_);
  if (!open) {
    Release();
  }
  return open;
}

bool PulseFmChip::Connect() {
  pa_context_set_state_callback(context_, &PulseFmChip::OnContextState, this);
  if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
    return false;
  }
  const auto settled = [this] {
    const pa_context_state_t state = pa_context_get_state(context_);
    return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
  };
  if (!WaitFor(settled, ConnectWaitUsec) || pa_context_get_state(context_) != PA_CONTEXT_READY) {
    return false;
  }
  // The tune is rendered at the sink's rate, so the server has nothing to
  // resample.
  const char* sink = std::getenv("PULSE_SINK");
  pa_operation* asked = pa_context_get_sink_info_by_name(
      context_, sink != nullptr && *sink != '\0' ? sink : "@DEFAULT_SINK@", &PulseFmChip::OnSinkInfo, this);
  if (asked != nullptr) {
    WaitFor([asked] { return pa_operation_get_state(asked) != PA_OPERATION_RUNNING; }, ConnectWaitUsec);
    pa_operation_unref(asked);
  }
  return true;
}

bool PulseFmChip::OpenStream() {
  if (sampleRateHz_ == 0) {
    sampleRateHz_ = FallbackRateHz;
  }
  const pa_sample_spec spec{PA_SAMPLE_S16NE, static_cast<uint32_t>(sampleRateHz_), StereoChannels};
  stream_ = pa_stream_new(context_, "Tune", &spec, nullptr);
  if (stream_ == nullptr) {
    return false;
  }
  const size_t remembered = FramesOf(RememberedMs, sampleRateHz_);
  written_.assign(remembered * StereoChannels, 0);
  scratch_.assign(remembered * StereoChannels, 0);
  writtenFrames_ = fadedBy_ = 0;
  pa_stream_set_state_callback(stream_, &PulseFmChip::OnStreamState, this);
  pa_stream_set_write_callback(stream_, &PulseFmChip::OnWrite, this);
  pa_buffer_attr buffer{};
  buffer.maxlength = static_cast<uint32_t>(-1);
  buffer.tlength = static_cast<uint32_t>(FramesOf(StreamLatencyMs, sampleRateHz_) * FrameBytes);
  buffer.prebuf = static_cast<uint32_t>(-1);
  buffer.minreq = static_cast<uint32_t>(-1);
  buffer.fragsize = static_cast<uint32_t>(-1);
  const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_INTERPOLATE_TIMING |
                                                    PA_STREAM_AUTO_TIMING_UPDATE);
  if (pa_stream_connect_playback(stream_, nullptr, &buffer, flags, nullptr, nullptr) < 0) {
    return false;
  }
  const auto settled = [this] {
    const pa_stream_state_t state = pa_stream_get_state(stream_);
    return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
  };
  return WaitFor(settled, ConnectWaitUsec) && pa_stream_get_state(stream_) == PA_STREAM_READY;
}

void PulseFmChip::Feed(size_t frames, int64_t seekBytes) {
  const size_t most = scratch_.size() / StereoChannels;
  while (frames > 0) {
    const size_t count = std::min(frames, most);
    feed_.Fill(scratch_.data(), count);
    for (size_t i = 0; i < count; ++i) {
      const size_t at = ((writtenFrames_ + i) % most) * StereoChannels;
      written_[at] = scratch_[i * StereoChannels];
      written_[at + 1] = scratch_[i * StereoChannels + 1];
    }
    if (pa_stream_write(stream_, scratch_.data(), count * FrameBytes, nullptr, seekBytes, PA_SEEK_RELATIVE) < 0) {
      return;
    }
    seekBytes = 0;
    writtenFrames_ += count;
    frames -= count;
  }
}

bool PulseFmChip::PlayedFrames(uint64_t& frames) const {
  pa_usec_t played = 0;
  if (pa_stream_get_time(stream_, &played) < 0) {
    return false;
  }
  frames = played * static_cast<uint64_t>(sampleRateHz_) / UsecPerSecond;
  return true;
}

uint64_t PulseFmChip::FirstChangeableFrame() const {
  uint64_t played = 0;
  if (!PlayedFrames(played)) {
    return writtenFrames_;
  }
  const uint64_t remembered = written_.size() / StereoChannels;
  const uint64_t oldest = writtenFrames_ > remembered ? writtenFrames_ - remembered : 0;
  return std::min(writtenFrames_, std::max(oldest, played + FramesOf(RewriteMarginMs, sampleRateHz_)));
}

void PulseFmChip::Rewrite(uint64_t frame, bool fade) {
  const size_t count = static_cast<size_t>(writtenFrames_ - frame);
  if (count == 0) {
    return;
  }
  // The server takes a write behind its write position as a change of what
  // it holds there, and has its sink mix that part again.
  const int64_t back = -static_cast<int64_t>(count * FrameBytes);
  writtenFrames_ = frame;
  if (!fade) {
    Feed(count, back);
    return;
  }
  const size_t remembered = written_.size() / StereoChannels;
  for (size_t i = 0; i < count; ++i) {
    const size_t at = ((frame + i) % remembered) * StereoChannels;
    const int32_t left = i < FadeFrames ? static_cast<int32_t>(FadeFrames - 1 - i) : 0;
    for (size_t c = 0; c < StereoChannels; ++c) {
      written_[at + c] = static_cast<int16_t>(written_[at + c] * left / static_cast<int32_t>(FadeFrames));
      scratch_[i * StereoChannels + c] = written_[at + c];
    }
  }
  if (pa_stream_write(stream_, scratch_.data(), count * FrameBytes, nullptr, back, PA_SEEK_RELATIVE) == 0) {
    fadedBy_ = frame + std::min(count, FadeFrames);
  }
  writtenFrames_ += count;
}

bool PulseFmChip::Start(const uint8_t* data, size_t size) {
  if (stream_ == nullptr) {
    return false;
  }
  auto synth = std::make_unique<TuneSynth>(sampleRateHz_);
  if (!synth->Load(data, size)) {
    return false;
  }
  pa_threaded_mainloop_lock(loop_);
  feed_.HandOver(synth, FadeFrames);
  if (!playing_) {
    Rewrite(FirstChangeableFrame(), false);
  }
  playing_ = true;
  pa_threaded_mainloop_unlock(loop_);
  return true;  // the previous replay, if any, is freed here, off the loop's thread
}

void PulseFmChip::Stop() {
  if (stream_ == nullptr) {
    return;
  }
  std::unique_ptr<TuneSynth> none;
  pa_threaded_mainloop_lock(loop_);
  feed_.HandOver(none, 0);
  if (playing_) {
    Rewrite(FirstChangeableFrame(), true);
  }
  playing_ = false;
  pa_threaded_mainloop_unlock(loop_);
}

void PulseFmChip::Close() {
  if (loop_ == nullptr) {
    return;
  }
  if (stream_ != nullptr) {
    const auto giveUp = std::chrono::steady_clock::now() + FadeWait;
    for (;;) {
      pa_threaded_mainloop_lock(loop_);
      uint64_t played = 0;
      const bool sounded = !PlayedFrames(played) || played >= fadedBy_;
      pa_threaded_mainloop_unlock(loop_);
      if (sounded || std::chrono::steady_clock::now() >= giveUp) {
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  Release();
}

void PulseFmChip::Release() {
  if (loop_ == nullptr) {
    return;
  }
  pa_threaded_mainloop_lock(loop_);
  if (stream_ != nullptr) {
    pa_stream_set_write_callback(stream_, nullptr, nullptr);
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
    stream_ = nullptr;
  }
  if (context_ != nullptr) {
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
  }
  pa_threaded_mainloop_unlock(loop_);
  pa_threaded_mainloop_stop(loop_);
  pa_threaded_mainloop_free(loop_);
  loop_ = nullptr;
  std::unique_ptr<TuneSynth> none;
  feed_.HandOver(none, 0);
  playing_ = false;
  sampleRateHz_ = 0;
}

}  // namespace velokin
