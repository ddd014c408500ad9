// Whole recordings, made by the real tool and read back by FFmpeg's own
// decoder: the lossless file holds the screenshot tool's pictures and
// tune_render's samples, every format keeps one frame a tick without drift
// and its sound in step with the picture, and a scripted key shows where it
// should.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "tests/record/media_probe.h"
#include "tests/support/temp_folder.h"

namespace velokin {
namespace {

constexpr const char* SeedTime = "12:00:00.00";  // the screenshot tool's seed
// 40 ticks last about 2.2 seconds, which keeps a recording shorter than the 3 seconds of tune it
// is compared with.
constexpr uint32_t ShortTicks = 40;
// The PC timer counts 1,193,182 times a second and ticks every 65,536 counts: about 54.9 ms, or
// 18.2 ticks a second.
constexpr double TickSeconds = 65536.0 / 1193182.0;
constexpr int ShotWidth = 960;  // the screenshot tool's size
constexpr int ShotHeight = 720;

// The sound frames of ticks 0 .. ticks - 1 at 48 kHz: up to the first
// sample at or after the end of the last tick.
uint64_t SoundFramesOf(uint64_t ticks) { return (ticks * 65536u * 48000u + 1193181u) / 1193182u; }

// Fixes the time of day, so that two calls with the same options start from the same seed. What
// the tool prints goes to standard error, and only its exit code comes back.
int Record(const std::string& file, const std::string& options) {
  return RunCommand(std::string(VELOKIN_RECORD) + " --time " + SeedTime + " " + options + " " + Quoted(file) +
                    " >&2")
      .exitCode;
}

std::vector<uint8_t> Screenshot(const TempFolder& folder, uint32_t tick) {
  const std::string png = folder.File("tick" + std::to_string(tick) + ".png");
  const std::string picture = std::string(VELOKIN_DATA_DIR) + "/velokin.002";
  if (RunCommand(std::string(VELOKIN_SCREENSHOT) + " " + Quoted(picture) + " " + Quoted(png) + " " +
                 std::to_string(tick))
          .exitCode != 0) {
    // An empty result makes the caller's size check fail and name the tick.
    return {};
  }
  return DecodedPictures(png);
}

// Rendered at 48 kHz like the recordings, so that samples can be compared one to one without
// resampling.
std::vector<int16_t> TuneRenderSamples(const TempFolder& folder, double seconds) {
  const std::string wav = folder.File("tune.wav");
  const std::string tune = std::string(VELOKIN_DATA_DIR) + "/velokin.001";
  RunCommand(std::string(VELOKIN_TUNE_RENDER) + " " + Quoted(tune) + " " + Quoted(wav) + " --rate 48000 --seconds " +
             std::to_string(seconds) + " >&2");
  return DecodedSound(wav);
}

// The first stereo frame louder than a quarter of the loudest in the span.
size_t Onset(const std::vector<int16_t>& samples, size_t span) {
  // The samples are interleaved left and right, so a span of frames covers twice as many values.
  // Only the span sets the peak, though the search below runs over the whole sound.
  int peak = 0;
  for (size_t i = 0; i < std::min(span * 2, samples.size()); ++i) {
    peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
  }
  for (size_t i = 0; i < samples.size(); ++i) {
    // Multiplying by 4 avoids the rounding of a quarter: with a peak of 8001, 2001 is loud enough
    // and 2000 is not. Halving the index gives the frame, so samples 6 and 7 are both frame 3.
    if (std::abs(static_cast<int>(samples[i])) * 4 > peak) {
      return i / 2;
    }
  }
  // Silence has a peak of 0, and 0 is not greater than 0, so the search ends here. The sample
  // count is twice the frame count and so lies past any real onset.
  return samples.size();
}

std::vector<double> FrameTimes(const std::string& file, const std::string& stream) {
  std::istringstream lines(ProbeValue(file, stream, "frame=pts_time"));
  std::vector<double> times;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) times.push_back(std::stod(line));
  }
  return times;
}

TEST(RecordingTest, LosslessPicturesAreTheScreenshotsOfTheirTicks) {
  TempFolder folder;
  const std::string file = folder.File("short.mkv");
  ASSERT_EQ(Record(file, "--ticks " + std::to_string(ShortTicks) + " --size 960x720"), 0);
  const std::vector<uint8_t> pictures = DecodedPictures(file);
  // 960 x 720 x 3 is 2,073,600 bytes a frame. The frames lie end to end, so tick 23 starts at byte
  // 23 x 2,073,600.
  const size_t frameBytes = static_cast<size_t>(ShotWidth) * ShotHeight * 3;
  ASSERT_EQ(pictures.size(), ShortTicks * frameBytes);
  for (uint32_t tick : {0u, 1u, 2u, 23u, ShortTicks - 1}) {
    const std::vector<uint8_t> shot = Screenshot(folder, tick);
    // This must stop the test before the comparison: an empty range counts as equal to anything,
    // and a failed screenshot would pass.
    ASSERT_EQ(shot.size(), frameBytes) << "tick " << tick;
    EXPECT_TRUE(std::equal(shot.begin(), shot.end(), pictures.begin() + static_cast<long>(tick * frameBytes)))
        << "the frame of tick " << tick << " is not the screenshot of that tick";
  }
}

TEST(RecordingTest, LosslessSoundIsTuneRendersSamplesFromTheFirstTick) {
  TempFolder folder;
  const std::string file = folder.File("short.mkv");
  ASSERT_EQ(Record(file, "--ticks " + std::to_string(ShortTicks)), 0);
  const std::vector<int16_t> sound = DecodedSound(file);
  // For 40 ticks SoundFramesOf rounds 105,456.8 up to 105,457 frames, and stereo doubles that to
  // 210,914 samples.
  ASSERT_EQ(sound.size(), SoundFramesOf(ShortTicks) * 2);
  const std::vector<int16_t> rendered = TuneRenderSamples(folder, 3.0);
  // The comparison below takes its length from the recording alone, so the rendering must be at
  // least as long or it would be read past its end.
  ASSERT_GE(rendered.size(), sound.size());
  EXPECT_TRUE(std::equal(sound.begin(), sound.end(), rendered.begin()));
  // Two silent sounds would also be equal, so the recording must have an onset within its own
  // length.
  EXPECT_LT(Onset(sound, 48000), sound.size() / 2) << "the recording is silent";
}

struct FormatCase {
  const char* extension;
  size_t extraSoundFrames;  // the lossy encoders end on a whole frame of their own
  size_t onsetSlack;        // sound frames the onset may move through lossy coding
};

class EveryFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(EveryFormat, OneFrameATickAtTheTicksOwnTimeAndTheSoundAlongside) {
  const FormatCase c = GetParam();
  TempFolder folder;
  const std::string file = folder.File(std::string("short") + c.extension);
  ASSERT_EQ(Record(file, "--ticks " + std::to_string(ShortTicks)), 0);

  EXPECT_EQ(ProbeValue(file, "v:0", "stream=nb_read_frames"), std::to_string(ShortTicks));
  EXPECT_EQ(ProbeValue(file, "v:0", "stream=display_aspect_ratio"), "4:3");
  EXPECT_EQ(ProbeValue(file, "a:0", "stream=sample_rate"), "48000");
  const std::vector<double> times = FrameTimes(file, "v:0");
  ASSERT_EQ(times.size(), ShortTicks);
  // Each time is held against k ticks from the start, not against the frame before, so small
  // errors cannot add up unseen. Frame 1 is due at 0.054925 s; kept as 0.055 it is 0.000075 off.
  // Rounding to a millisecond costs at most 0.0005.
  for (size_t k = 0; k < times.size(); ++k) {
    // Matroska keeps milliseconds.
    EXPECT_NEAR(times[k], static_cast<double>(k) * TickSeconds, 0.0006) << "frame " << k;
  }
  const std::vector<double> soundTimes = FrameTimes(file, "a:0");
  ASSERT_FALSE(soundTimes.empty());
  EXPECT_NEAR(soundTimes[0], 0.0, 0.0006) << "the sound does not start with the picture";

  const std::vector<int16_t> sound = DecodedSound(file);
  EXPECT_GE(sound.size() / 2, SoundFramesOf(ShortTicks));
  // With no extra frames allowed, as for .mkv, the two bounds together demand the exact length.
  EXPECT_LE(sound.size() / 2, SoundFramesOf(ShortTicks) + c.extraSoundFrames);
  const std::vector<int16_t> rendered = TuneRenderSamples(folder, 3.0);
  const size_t expected = Onset(rendered, 48000);
  const size_t onset = Onset(sound, 48000);
  // The distance is checked as two sums because these are unsigned numbers: a difference below
  // zero would wrap to a huge value.
  EXPECT_LE(onset, expected + c.onsetSlack);
  EXPECT_GE(onset + c.onsetSlack, expected);
}

INSTANTIATE_TEST_SUITE_P(Formats, EveryFormat,
                         ::testing::Values(FormatCase{".mkv", 0, 0}, FormatCase{".mp4", 1024, 8},
                                           FormatCase{".webm", 960, 8}),
                         [](const ::testing::TestParamInfo<FormatCase>& info) {
                           // Skips the dot, since a test name may hold only letters, digits and
                           // underscores.
                           return std::string(info.param.extension + 1);
                         });

TEST(RecordingTest, SAtTickKBringsTheEmblemInTheFrameAfter) {
  // The main loop reads the key at the end of tick k's iteration; the next
  // iteration ends the snowfall and draws the emblem in the corner.
  constexpr uint32_t KeyTick = 12;
  constexpr int Width = 320;
  TempFolder folder;
  const std::string plain = folder.File("plain.mkv");
  const std::string keyed = folder.File("keyed.mkv");
  ASSERT_EQ(Record(plain, "--ticks 16"), 0);
  ASSERT_EQ(Record(keyed, "--ticks 16 --key " + std::to_string(KeyTick) + ":S"), 0);
  const std::vector<uint8_t> a = DecodedPictures(plain);
  const std::vector<uint8_t> b = DecodedPictures(keyed);
  const size_t frameBytes = Width * 200 * 3;
  ASSERT_EQ(a.size(), 16 * frameBytes);
  ASSERT_EQ(b.size(), a.size());
  // Frames 0 to 12, the key's own tick included, must be the same in both recordings. The sizes
  // were checked first because this reads b without a bound of its own.
  EXPECT_TRUE(std::equal(a.begin(), a.begin() + static_cast<long>((KeyTick + 1) * frameBytes), b.begin()))
      << "the key changed a frame before its tick";
  // Compares the top right corner, x 295 to 319 and y 0 to 25, three bytes a pixel. At 192,000
  // bytes a frame, the corner of frame 13 starts at byte 13 x 192,000 + 295 x 3 = 2,496,885.
  auto cornerDiffers = [&](uint32_t frame) {
    for (int y = 0; y <= 25; ++y) {
      for (int x = 295; x < Width; ++x) {
        const size_t i = frame * frameBytes + (static_cast<size_t>(y) * Width + x) * 3;
        if (!std::equal(a.begin() + static_cast<long>(i), a.begin() + static_cast<long>(i + 3),
                        b.begin() + static_cast<long>(i))) {
          return true;
        }
      }
    }
    return false;
  };
  EXPECT_TRUE(cornerDiffers(KeyTick + 1)) << "no emblem in the frame after the key";
}

TEST(RecordingTest, TheSameTimeOfDayMakesTheSameFileAndAnotherAnotherSnowfall) {
  TempFolder folder;
  for (const char* extension : {".mkv", ".mp4"}) {
    const std::string first = folder.File(std::string("first") + extension);
    const std::string second = folder.File(std::string("second") + extension);
    ASSERT_EQ(Record(first, "--ticks 12"), 0);
    ASSERT_EQ(Record(second, "--ticks 12"), 0);
    // The whole files are compared, not just pictures and sound, so nothing in them may depend on
    // the file's name or the moment of recording.
    EXPECT_EQ(RunCommand("cmp -s " + Quoted(first) + " " + Quoted(second)).exitCode, 0) << extension;
  }
  const std::string other = folder.File("other.mkv");
  // Spelled out here because Record always passes SeedTime.
  ASSERT_EQ(RunCommand(std::string(VELOKIN_RECORD) + " --time 18:30:00.00 --ticks 12 " + Quoted(other) + " >&2")
                .exitCode,
            0);
  EXPECT_NE(DecodedPictures(other), DecodedPictures(folder.File("first.mkv")));
}

}  // namespace
}  // namespace velokin
