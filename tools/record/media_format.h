// The three kinds of file the recorder writes, chosen by the extension: a
// lossless master, a file to share everywhere, and one for the web.
#pragma once

#include <string>

extern "C" {
#include <libavutil/pixfmt.h>
#include <libavutil/samplefmt.h>
}

namespace velokin {

struct EncoderOption {
  const char* name;
  const char* value;
};

struct MediaFormat {
  const char* extension;  // with its dot, lower case
  const char* muxer;
  const char* videoEncoder;
  AVPixelFormat pixels;  // what the video encoder is given
  EncoderOption videoOptions[4];
  int keyFrameTicks;  // the longest run between key frames
  const char* audioEncoder;
  AVSampleFormat samples;
  int audioBitRate;  // 0: lossless
  EncoderOption audioOptions[1];
  EncoderOption muxerOptions[1];
  bool primingAsCodecDelay;  // the sound's stamps are not moved back by the encoder's priming
  int defaultWidth;  // the intro's own pixels, shown at 4:3 by the aspect flag
  int defaultHeight;
};

// The format for path's extension (case ignored); null when there is none.
const MediaFormat* FindMediaFormat(const std::string& path);

// The extensions, for messages: ".mkv, .mp4 or .webm".
std::string KnownExtensions();

}  // namespace velokin
