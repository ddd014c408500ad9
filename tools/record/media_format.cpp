#include "tools/record/media_format.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace velokin {

namespace {

// .mkv: lossless H.264 over the exact RGB pixels (no YUV rounding, qp 0)
// and FLAC over the exact samples, at the intro's 320x200 with the aspect
// flag, so the file holds the window bytes through the DAC and nothing else.
// Against FFV1 it is a sixth of the size and twice as fast, and it still
// decodes to the same bytes frame for frame.
// .mp4: H.264 High in 4:2:0, which every player, phone and browser decodes
// (4:4:4 does not play on many of them), at 1280x960: square pixels at 4:3,
// so the picture keeps its shape in a player that ignores the aspect flag
// and in every tool that drops it, and no player stretches rows it does not
// have (a picture pixel is 4 video pixels wide and 4 or 5 high). BT.709
// studio range, tagged. AAC sound.
// The index goes in front so the file plays while it downloads, and there
// are no edit lists (some upload pipelines refuse them): no B-frames, so
// the pictures are stored in the order they show from time 0, and the
// AAC priming is left out of the sound instead of cut by an edit list.
// .webm: VP9 and Opus, the same picture. WebM states the Opus encoder's
// priming as the track's codec delay, which players take off the sound's
// stamps themselves: the packets keep stamps that count from 0, or the
// sound would come out a priming (6.5 ms) early against the picture.
// A key frame at least every 10 s lets a player seek.
// clang-format off
const MediaFormat Formats[] = {
    {".mkv", "matroska", "libx264rgb", AV_PIX_FMT_BGR0,
     {{{{"preset", "ultrafast"}, {"x264-params", "cabac=1"}, {"qp", "0"}}, 0},
      {{{"preset", "ultrafast"}, {"x264-params", "cabac=1"}, {"qp", "0"}}, 0}}, 10.0,
     "flac", AV_SAMPLE_FMT_S16, {{nullptr, nullptr}}, {{nullptr, nullptr}}, false, false, 320, 200,
     {300000, 300000}},
    {".mp4", "mp4", "libx264", AV_PIX_FMT_YUV420P,
     {{{{"preset", "medium"}, {"crf", "20"}, {"profile", "high"}, {"bf", "0"}}, 128000},
      {{{"preset", "medium"}, {"crf", "12"}, {"profile", "high"}, {"bf", "0"}}, 192000}},
     10.0, "aac", AV_SAMPLE_FMT_FLTP, {{"aac_coder", "fast"}}, {{"movflags", "+faststart"}, {"use_editlist", "0"}},
     false, true, 1280, 960, {100000, 150000}},
    {".webm", "webm", "libvpx-vp9", AV_PIX_FMT_YUV420P,
     {{{{"deadline", "realtime"}, {"cpu-used", "6"}, {"crf", "37"}, {"row-mt", "1"}}, 128000},
      {{{"deadline", "realtime"}, {"cpu-used", "5"}, {"crf", "30"}, {"row-mt", "1"}}, 160000}},
     10.0, "libopus", AV_SAMPLE_FMT_S16, {{nullptr, nullptr}}, {{nullptr, nullptr}}, true, false, 1280, 960,
     {110000, 200000}},
};
// clang-format on

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

const MediaFormat* FindMediaFormat(const std::string& path) {
  const std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) {
    return nullptr;
  }
  const std::string extension = Lower(name.substr(dot));
  auto it = std::find_if(std::begin(Formats), std::end(Formats),
                         [&extension](const MediaFormat& f) { return extension == f.extension; });
  return it == std::end(Formats) ? nullptr : &*it;
}

std::string KnownExtensions() {
  std::string list;
  const size_t count = std::size(Formats);
  for (size_t i = 0; i < count; ++i) {
    list += (i == 0 ? "" : (i + 1 == count ? " or " : ", "));
    list += Formats[i].extension;
  }
  return list;
}

}  // namespace velokin
