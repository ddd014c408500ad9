// The FM chip behind a sound server that speaks PulseAudio's protocol
// (PulseAudio itself, or PipeWire's pulse server), as desktops play sound.
// The server holds a long stream, so it and the program wake seldom; the
// tune still starts and stops at once, because both rewrite what the server
// holds but has not played yet: a start puts the tune over the queued
// silence, a stop puts a short fade of the very sound queued, then silence.
// The end never waits on the server's requests, only a bounded moment for
// the fade to sound.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <pulse/pulseaudio.h>

#include "platform/tune/tune_feed.h"
#include "platform/tune/tune_player.h"

namespace velokin {

class PulseFmChip : public FmChip {
 public:
  PulseFmChip() = default;
  ~PulseFmChip() override;
  PulseFmChip(const PulseFmChip&) = delete;
  PulseFmChip& operator=(const PulseFmChip&) = delete;

  // Connects to the user's sound server (never starting one) and opens a
  // stream on its default sink at the sink's own rate, running silent.
  // False, with everything released, when no server answers within a
  // moment.
  bool Probe() override;
  // Prepares the replay here and hands it to the stream's thread; from
  // silence, the tune is heard within a few milliseconds.
  bool Start(const uint8_t* data, size_t size) override;
  // The tune fades out within a few milliseconds of the call.
  void Stop() override;
  // Lets the fade sound, for a bounded moment, then leaves the server.
  void Close() override;

  // The rate the stream runs at; 0 before a successful Probe.
  int SampleRateHz() const { return sampleRateHz_; }

 private:
  struct Wait;
  static void OnContextState(pa_context* context, void* self);
  static void OnStreamState(pa_stream* stream, void* self);
  static void OnSinkInfo(pa_context* context, const pa_sink_info* info, int last, void* self);
  static void OnWrite(pa_stream* stream, size_t bytes, void* self);
  // Waits on the loop's signals, its lock held, until done() or the moment
  // has passed; true when done() came first.
  template <typename Done>
  bool WaitFor(Done done, uint64_t usec);
  bool Connect();
  bool OpenStream();
  void Release();
  // Writes frames of the feed, remembering them, the first of them
  // seekBytes from the write position; the loop's lock held.
  void Feed(size_t frames, int64_t seekBytes = 0);
  // The first frame the server may still change: what sounds now, and a
  // margin for the time a rewrite takes to reach the sink.
  uint64_t FirstChangeableFrame() const;
  // Replaces what the server holds from frame on with the feed's sound
  // (after a start) or with a fade of what it holds, then silence (after a
  // stop).
  void Rewrite(uint64_t frame, bool fade);
  // The stream's playing position in frames; false while the server has
  // not told it yet.
  bool PlayedFrames(uint64_t& frames) const;

  pa_threaded_mainloop* loop_ = nullptr;
  pa_context* context_ = nullptr;
  pa_stream* stream_ = nullptr;
  int sampleRateHz_ = 0;
  bool playing_ = false;          // a tune is in the feed
  TuneFeed feed_;                 // changed only under the loop's lock
  std::vector<int16_t> written_;  // a ring of the last frames written, by frame
  std::vector<int16_t> scratch_;  // what is written next
  uint64_t writtenFrames_ = 0;    // the stream's write position
  uint64_t fadedBy_ = 0;          // the frame at which the last stop's fade has sounded
};

}  // namespace velokin
