// The sums behind a recording's size: what a file of a given length is
// likely to take on disk, the bit rate that fits it into a largest size,
// and the picture sizes an H.264 or VP9 decoder takes.
#pragma once

#include <cstdint>
#include <string>

#include "tools/record/media_format.h"

namespace velokin {

// H.264 level 4.2 (what phones, TVs and most players decode) ends at 8,192
// blocks of 16x16 a frame (1920x1080 is 8,160); level 5.2 at 36,864
// (4096x2304), past which encoders need gigabytes and few decoders follow.
constexpr int64_t CommonDecoderBlocks = 8192;
constexpr int64_t LargestBlocks = 36864;
int64_t BlocksOf(int width, int height);

// What a recording of seconds is likely to take, by the measured rate at the
// format's default size, scaled by the picture's area when it is larger.
uint64_t EstimatedBytes(const MediaFormat& format, Quality quality, int width, int height, double seconds);

// What a file holds besides its picture: the sound at audioBitRate and the
// container's index and header.
double NonVideoBytes(double seconds, int audioBitRate, uint64_t videoFrames);

// The video bit rate that fits seconds of picture into maxBytes beside
// nonVideoBytes, with a margin for the encoder's aim; zero or less when
// the rest does not even fit. After a pass at rate that made madeBytes,
// the rate that corrects its aim.
int64_t VideoBitRateFor(uint64_t maxBytes, double seconds, double nonVideoBytes);
int64_t CorrectedBitRate(int64_t rate, uint64_t maxBytes, double nonVideoBytes, uint64_t madeBytes);

// Below this a width x height picture turns to smears of blocks: the floor
// --max-size refuses to go under.
int64_t LowestVideoBitRate(int width, int height);

// The sound's bit rate for a file of at most maxBytes: the quality's own
// while the picture keeps the rate it needs to look as the quality's own
// file does, else lower (96, then 64 kbit/s), so the sound gives way before
// the picture does.
int SoundBitRateFor(uint64_t maxBytes, double seconds, uint64_t videoFrames, int qualityRate, int width, int height);

// What the statistics of two passes take on disk beside the file: a line
// of text a frame and, for each frame, two bytes a block of 16x16.
uint64_t TwoPassStatsBytes(uint64_t videoFrames, int width, int height);

// Throws RecordError with a clear line when the disk under folder has less
// free space than needed; says nothing when the folder cannot be asked.
void CheckFreeSpace(const std::string& folder, uint64_t needed);

// "27.8 GB", "16.0 MB", "950 kB": powers of 1000, as --max-size takes them.
std::string ByteSizeText(double bytes);

}  // namespace velokin
