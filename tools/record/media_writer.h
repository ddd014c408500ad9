// A video file through FFmpeg's libraries: one picture stream, by default at
// the timer's own tick rate (1,193,182 / 65,536 Hz as an exact time base),
// or at a common constant rate that shows each tick's picture for as many
// frames as fall within the tick; and one 48 kHz stereo sound stream, both
// starting at time 0.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "screen/screen.h"
#include "tools/record/media_format.h"

namespace velokin {

constexpr int SoundRateHz = 48000;

// How the video encoder spends its bits: at the quality's own constant
// quality, or in two passes at a bit rate, the first writing the statistics
// that the second reads to spend the bits where the picture needs them.
enum class RatePass { Single, First, Second };

struct MediaSettings {
  const MediaFormat* format;
  Quality quality;
  int width;
  int height;
  int framesPerSecond;  // 0: one frame a tick
  int threads;          // 0: the encoders' own choice
  RatePass pass;
  std::string statsPath;  // the two passes' statistics (First, Second)
  int64_t videoBitRate;   // bits a second (First, Second)
  int audioBitRate;       // 0: the quality's own
};

class MediaWriter {
 public:
  // Opens path (a plain file name, never a protocol) and writes the header;
  // a first pass writes only its statistics. Throws RecordError.
  MediaWriter(const std::string& path, const MediaSettings& settings);
  ~MediaWriter();
  MediaWriter(const MediaWriter&) = delete;
  MediaWriter& operator=(const MediaWriter&) = delete;

  // Encodes the window through the DAC levels, scaled nearest-neighbour as
  // the window scales it, as what shows from the start of tick to its end:
  // one frame, or at a common rate every frame whose time falls in the tick.
  void WritePicture(const Screen& screen, const std::array<uint8_t, 768>& levels, int64_t tick);
  // Appends frames stereo frames (left, right interleaved).
  void WriteSound(const int16_t* stereo, size_t frames);
  // Flushes the encoders and completes the file. Throws RecordError.
  void Finish();
  // The video encoder's mean quantizer over the frames written (lower is
  // finer), or 0 when the encoder does not say.
  double MeanQuantizer() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace velokin
