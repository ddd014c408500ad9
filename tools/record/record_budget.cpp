#include "tools/record/record_budget.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "codec/outside_text.h"
#include "tools/record/record_error.h"

namespace velokin {

namespace {

// Two passes at a rate (the first aimed at it too) have landed within 1 %
// under it, from 10 s to a cycle; the margin keeps the rest, and a file
// that still overshoots gets another pass aimed lower.
constexpr double RateMargin = 0.97;
// An .mp4's index takes about this much a frame or packet, and the rest of
// the header a few kilobytes.
constexpr double IndexBytesPerPacket = 12.0;
constexpr double HeaderBytes = 8192.0;
constexpr double AacFramesPerSecond = 48000.0 / 1024.0;
// Measured at 1280x800 over a cycle in two passes (record_quality.py): 250
// kbit/s gives 33 dB RGB PSNR with the pixels' edges still seen, 150 gives
// 28 dB, the picture smeared and the snow in blocks.
constexpr double LowestBitsPerSecondAt1280x800 = 250000.0;
// The default quality's own picture takes about this at 1280x960; under it
// the sound gives way first, down to the lowest rate AAC keeps clean for
// this tune.
constexpr double ComfortableBitsPerSecondAt1280x960 = 650000.0;
constexpr int SoundSteps[] = {96000, 64000};
// x264's statistics: a line of text a frame, and a frame's block offsets.
constexpr double StatsTextBytesPerFrame = 320.0;
constexpr double StatsBytesPerBlock = 2.0;

double AreaScale(int width, int height, double baseWidth, double baseHeight) {
  const double area = static_cast<double>(width) * height / (baseWidth * baseHeight);
  return std::sqrt(std::clamp(area, 0.25, 4.0));
}

}  // namespace

int64_t BlocksOf(int width, int height) {
  return static_cast<int64_t>((width + 15) / 16) * static_cast<int64_t>((height + 15) / 16);
}

uint64_t EstimatedBytes(const MediaFormat& format, Quality quality, int width, int height, double seconds) {
  const double area =
      static_cast<double>(width) * height / (static_cast<double>(format.defaultWidth) * format.defaultHeight);
  return static_cast<uint64_t>(format.typicalBytesPerSecond[static_cast<int>(quality)] * std::max(1.0, area) * seconds);
}

double NonVideoBytes(double seconds, int audioBitRate, uint64_t videoFrames) {
  const double index = IndexBytesPerPacket * (static_cast<double>(videoFrames) + AacFramesPerSecond * seconds);
  return HeaderBytes + index + audioBitRate / 8.0 * seconds;
}

int64_t VideoBitRateFor(uint64_t maxBytes, double seconds, double nonVideoBytes) {
  return static_cast<int64_t>((static_cast<double>(maxBytes) * RateMargin - nonVideoBytes) * 8.0 / seconds);
}

int64_t CorrectedBitRate(int64_t rate, uint64_t maxBytes, double nonVideoBytes, uint64_t madeBytes) {
  const double aimed = static_cast<double>(maxBytes) * RateMargin - nonVideoBytes;
  const double made = std::max(static_cast<double>(madeBytes) - nonVideoBytes, 1.0);
  return static_cast<int64_t>(static_cast<double>(rate) * std::min(aimed / made, 1.0) * RateMargin);
}

int64_t LowestVideoBitRate(int width, int height) {
  // The bits go to the picture pixels' edges more than to the video
  // pixels: at 640x400, 130 kbit/s measures 31 dB.
  return static_cast<int64_t>(LowestBitsPerSecondAt1280x800 * AreaScale(width, height, 1280.0, 800.0));
}

int SoundBitRateFor(uint64_t maxBytes, double seconds, uint64_t videoFrames, int qualityRate, int width, int height) {
  const auto comfortable =
      static_cast<int64_t>(ComfortableBitsPerSecondAt1280x960 * AreaScale(width, height, 1280.0, 960.0));
  int rate = qualityRate;
  for (int step : SoundSteps) {
    if (step >= rate || VideoBitRateFor(maxBytes, seconds, NonVideoBytes(seconds, rate, videoFrames)) >= comfortable) {
      continue;
    }
    rate = step;
  }
  return rate;
}

uint64_t TwoPassStatsBytes(uint64_t videoFrames, int width, int height) {
  const double perFrame = StatsTextBytesPerFrame + StatsBytesPerBlock * static_cast<double>(BlocksOf(width, height));
  return static_cast<uint64_t>(perFrame * static_cast<double>(videoFrames));
}

std::string ByteSizeText(double bytes) {
  char text[32];
  if (bytes >= 1e9) {
    std::snprintf(text, sizeof text, "%.1f GB", bytes / 1e9);
  } else if (bytes >= 1e6) {
    std::snprintf(text, sizeof text, "%.1f MB", bytes / 1e6);
  } else {
    std::snprintf(text, sizeof text, "%.0f kB", bytes / 1e3);
  }
  return text;
}

void CheckFreeSpace(const std::string& folder, uint64_t needed) {
  struct statvfs disk {};
  if (statvfs(folder.c_str(), &disk) != 0) {
    return;  // the pending file's creation says what is wrong with the folder
  }
  const double free = static_cast<double>(disk.f_bavail) * static_cast<double>(disk.f_frsize);
  if (static_cast<double>(needed) > free) {
    throw RecordError("the recording needs about " + ByteSizeText(static_cast<double>(needed)) + " and the disk of " +
                      OutsideText(folder) + " has " + ByteSizeText(free) +
                      " free; record less (--seconds) or elsewhere");
  }
}

}  // namespace velokin
