#include "tools/record/media_format.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace velokin {

namespace {

// .mkv: FFV1 over the exact RGB pixels (no YUV rounding) and FLAC over the
// exact samples, every frame a key frame, at the intro's 320x200 with the
// aspect flag, so the file holds the window bytes through the DAC and
// nothing else.
// .mp4: H.264 High in 4:2:0, which every player, phone and browser decodes
// (4:4:4 does not play on many of them), at 1440x1080 so the picture is
// already scaled crisp (nearest neighbour) and the halved colour resolution falls within a
// picture pixel; BT.709 studio range, tagged. AAC sound. The index goes in
// front so the file plays while it downloads.
// .webm: VP9 and Opus, the same picture. WebM states the Opus encoder's
// priming as the track's codec delay, which players take off the sound's
// stamps themselves: the packets keep stamps that count from 0, or the
// sound would come out a priming (6.5 ms) early against the picture.
// A key frame at least every 10 s (182 ticks) lets a player seek.
const MediaFormat Formats[] = {
    {".mkv", "matroska", "ffv1", AV_PIX_FMT_BGR0, {{"level", "3"}, {"slicecrc", "1"}, {"context", "0"}, {"coder", "0"}}, 1,
     "flac", AV_SAMPLE_FMT_S16, 0, {{nullptr, nullptr}}, {{nullptr, nullptr}}, false, 320, 200},
    {".mp4", "mp4", "libx264", AV_PIX_FMT_YUV420P,
     {{"preset", "superfast"}, {"crf", "18"}, {"profile", "high"}}, 182,
     "aac", AV_SAMPLE_FMT_FLTP, 192000, {{"aac_coder", "fast"}}, {{"movflags", "+faststart"}}, false, 1440, 1080},
    {".webm", "webm", "libvpx-vp9", AV_PIX_FMT_YUV420P,
     {{"deadline", "realtime"}, {"cpu-used", "8"}, {"crf", "24"}, {"row-mt", "1"}}, 182,
     "libopus", AV_SAMPLE_FMT_S16, 160000, {{nullptr, nullptr}}, {{nullptr, nullptr}}, true, 1440, 1080},
};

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
