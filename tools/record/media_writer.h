// A video file through FFmpeg's libraries: one picture stream at the timer's
// own tick rate (1,193,182 / 65,536 Hz as an exact time base) and one
// 48 kHz stereo sound stream, both starting at time 0.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "screen/screen.h"
#include "tools/record/media_format.h"

namespace velokin {

constexpr int SoundRateHz = 48000;

struct MediaSettings {
  const MediaFormat* format;
  int width;
  int height;
  int threads;  // 0: the encoders' own choice
};

class MediaWriter {
 public:
  // Opens path (a plain file name, never a protocol) and writes the header.
  // Throws RecordError.
  MediaWriter(const std::string& path, const MediaSettings& settings);
  ~MediaWriter();
  MediaWriter(const MediaWriter&) = delete;
  MediaWriter& operator=(const MediaWriter&) = delete;

  // Encodes the window through the DAC levels, scaled nearest-neighbour as
  // the window scales it, as the frame shown from the start of tick on.
  void WritePicture(const Screen& screen, const std::array<uint8_t, 768>& levels, int64_t tick);
  // Appends frames stereo frames (left, right interleaved).
  void WriteSound(const int16_t* stereo, size_t frames);
  // Flushes the encoders and completes the file. Throws RecordError.
  void Finish();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace velokin
