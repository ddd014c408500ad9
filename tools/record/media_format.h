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

// What a quality asks of the encoders; the lossless master has one only.
struct EncoderQuality {
  EncoderOption videoOptions[6];
  int audioBitRate;  // 0: lossless
};

enum class Quality { Shareable, High };

struct MediaFormat {
  const char* extension;  // with its dot, lower case
  const char* muxer;
  const char* videoEncoder;
  AVPixelFormat pixels;         // what the video encoder is given
  EncoderQuality qualities[2];  // by Quality
  double keyFrameSeconds;       // the longest run between key frames
  const char* audioEncoder;
  AVSampleFormat samples;
  EncoderOption audioOptions[1];
  EncoderOption muxerOptions[2];
  // How the sound encoder's priming is kept off the picture's clock. Both
  // ways stamp the packets from 0; with the codec delay in the header the
  // player drops the priming, without it the priming's length of sound is
  // left out at the start, so what plays at time t is the sound of time t.
  bool primingAsCodecDelay;
  bool sizedByRate;  // --max-size can fit it into a size by its bit rate
  int defaultWidth;  // 4:3 in square pixels for a shared file; the master's 320x200 by its aspect flag
  int defaultHeight;
  // Bytes a second of intro at the default size, the tune playing, as
  // measured: what the free space is checked against.
  double typicalBytesPerSecond[2];  // by Quality
};

// The format for path's extension (case ignored); null when there is none.
const MediaFormat* FindMediaFormat(const std::string& path);

// The extensions, for messages: ".mkv, .mp4 or .webm".
std::string KnownExtensions();

}  // namespace velokin
