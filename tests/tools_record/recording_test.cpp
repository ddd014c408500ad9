// Whole recordings, made by the real tool and read back by FFmpeg's own
// decoder: the lossless file holds the screenshot tool's pictures and
// tune_render's samples, every format keeps one frame a tick without drift
// and its sound in step with the picture, and a scripted key shows where it
// should.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "tests/tools_record/media_probe.h"
#include "tests/support/temp_folder.h"

namespace velokin {
namespace {

constexpr const char* SeedTime = "12:00:00.00";  // the screenshot tool's seed
// 40 ticks are 2.2 s: short enough to record many times over, and shorter than the 3 s of tune
// rendered for comparison.
constexpr uint32_t ShortTicks = 40;
// One tick lasts 54.925 ms, about 18.2 ticks a second. Expected times are made by multiplying this
// by the tick's number, so that rounding in a file cannot hide a slow drift.
constexpr double TickSeconds = 65536.0 / 1193182.0;
constexpr int ShotWidth = 960;  // the screenshot tool's size
constexpr int ShotHeight = 720;

// The sound frames of ticks 0 .. ticks - 1 at 48 kHz: up to the first
// sample at or after the end of the last tick.
uint64_t SoundFramesOf(uint64_t ticks) { return (ticks * 65536u * 48000u + 1193181u) / 1193182u; }

// Runs the recorder with the fixed seed time and gives its exit code, which callers must check
// before they read the file. The options go into the shell command as they are and are split at
// spaces, while the file name is quoted. What the tool prints is sent to standard error.
int Record(const std::string& file, const std::string& options) {
  return RunCommand(std::string(VELOKIN_RECORD) + " --time " + SeedTime + " " + options + " " + Quoted(file) + " >&2")
      .exitCode;
}

// Gives the screenshot tool's picture of one tick as decoded bytes, three to a pixel. When the
// tool fails the result is empty, so callers compare the size before the contents.
std::vector<uint8_t> Screenshot(const TempFolder& folder, uint32_t tick) {
  const std::string png = folder.File("tick" + std::to_string(tick) + ".png");
  const std::string picture = std::string(VELOKIN_DATA_DIR) + "/velokin.002";
  if (RunCommand(std::string(VELOKIN_SCREENSHOT) + " " + Quoted(picture) + " " + Quoted(png) + " " +
                 std::to_string(tick))
          .exitCode != 0) {
    return {};
  }
  return DecodedPictures(png);
}

// Gives the tune as interleaved stereo samples at 48 kHz, the recorder's own rate, so that the two
// can be compared sample by sample without resampling.
std::vector<int16_t> TuneRenderSamples(const TempFolder& folder, double seconds) {
  const std::string wav = folder.File("tune.wav");
  const std::string tune = std::string(VELOKIN_DATA_DIR) + "/velokin.001";
  RunCommand(std::string(VELOKIN_TUNE_RENDER) + " " + Quoted(tune) + " " + Quoted(wav) + " --rate 48000 --seconds " +
             std::to_string(seconds) + " >&2");
  return DecodedSound(wav);
}

// The first stereo frame louder than a quarter of the loudest in the span.
size_t Onset(const std::vector<int16_t>& samples, size_t span) {
  // The span counts stereo frames and the vector holds two samples for each, hence the doubling.
  // Samples are widened to int before abs and before the multiplication by four, where 16 bits
  // would not be enough.
  int peak = 0;
  for (size_t i = 0; i < std::min(span * 2, samples.size()); ++i) {
    peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
  }
  // With a peak of 8000 the onset is the first sample beyond 2000 either way, on whichever channel
  // it comes; halving its index gives the frame.
  for (size_t i = 0; i < samples.size(); ++i) {
    if (std::abs(static_cast<int>(samples[i])) * 4 > peak) {
      return i / 2;
    }
  }
  // Reached when no sample is loud enough, as in pure silence, where the peak is 0 and nothing
  // exceeds it. The value is larger than any real onset, so comparisons against an upper limit
  // fail as they should.
  return samples.size();
}

// Reads the presentation times of one stream, in seconds and in the order the probe lists them,
// one to a line. A stream without frames gives an empty vector, which callers rule out before they
// index it.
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
  // The size has to be asked for: without it an .mkv is 320x200, and its bytes could not be laid
  // beside a 960x720 screenshot.
  ASSERT_EQ(Record(file, "--ticks " + std::to_string(ShortTicks) + " --size 960x720"), 0);
  const std::vector<uint8_t> pictures = DecodedPictures(file);
  const size_t frameBytes = static_cast<size_t>(ShotWidth) * ShotHeight * 3;
  // Exactly one picture a tick. This also keeps the offsets used below inside the buffer.
  ASSERT_EQ(pictures.size(), ShortTicks * frameBytes);
  // The start, a tick in the middle and the last tick are compared: a frame lost or doubled on the
  // way would shift the later ones.
  for (uint32_t tick : {0u, 1u, 2u, 23u, ShortTicks - 1}) {
    const std::vector<uint8_t> shot = Screenshot(folder, tick);
    ASSERT_EQ(shot.size(), frameBytes) << "tick " << tick;
    // Every byte has to match, which the lossless format allows. The frame of tick t starts at t x
    // 2,073,600 bytes.
    EXPECT_TRUE(std::equal(shot.begin(), shot.end(), pictures.begin() + static_cast<long>(tick * frameBytes)))
        << "the frame of tick " << tick << " is not the screenshot of that tick";
  }
}

TEST(RecordingTest, LosslessSoundIsTuneRendersSamplesFromTheFirstTick) {
  TempFolder folder;
  const std::string file = folder.File("short.mkv");
  ASSERT_EQ(Record(file, "--ticks " + std::to_string(ShortTicks)), 0);
  const std::vector<int16_t> sound = DecodedSound(file);
  // 40 ticks come to 105,457 stereo frames, rounded up, and so 210,914 samples.
  ASSERT_EQ(sound.size(), SoundFramesOf(ShortTicks) * 2);
  const std::vector<int16_t> rendered = TuneRenderSamples(folder, 3.0);
  // The comparison below reads as many samples from the rendering as the recording has, so the
  // rendering must be at least as long: 3 s are 144,000 frames.
  ASSERT_GE(rendered.size(), sound.size());
  EXPECT_TRUE(std::equal(sound.begin(), sound.end(), rendered.begin()));
  // Two silent tracks would be equal too. Silence makes the onset the full sample count, which is
  // not below half of it.
  EXPECT_LT(Onset(sound, 48000), sound.size() / 2) << "the recording is silent";
}

// What one format is allowed to deviate by. Zero in the three sound fields, as for the lossless
// format, demands the exact length and the exact onset.
struct FormatCase {
  const char* extension;
  size_t extraSoundFrames;  // the lossy encoders end on a whole frame of their own
  size_t onsetSlack;        // sound frames the onset may move through lossy coding
  size_t primingLeftOut;    // sound frames at the start that play as the encoder's priming
  const char* size;         // width x height, as ffprobe gives them
  const char* pixelAspect;  // the shared files in square pixels, so no player or tool can stretch them
};

// The display aspect ffprobe gives ("4:3", "1067:800") as a number.
double AspectOf(const std::string& ratio) {
  const size_t colon = ratio.find(':');
  // Without a colon the result is 0, which is far from 4:3 and fails the caller's check in place
  // of an exception. 1067:800 gives 1.33375, 0.0004 from 4:3 and within the tolerance.
  return colon == std::string::npos ? 0.0 : std::stod(ratio.substr(0, colon)) / std::stod(ratio.substr(colon + 1));
}

// Carries the format under test; each format gets a folder and a recording of its own.
class EveryFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(EveryFormat, OneFrameATickAtTheTicksOwnTimeAndTheSoundAlongside) {
  const FormatCase c = GetParam();
  TempFolder folder;
  const std::string file = folder.File(std::string("short") + c.extension);
  ASSERT_EQ(Record(file, "--ticks " + std::to_string(ShortTicks)), 0);

  EXPECT_EQ(ProbeValue(file, "v:0", "stream=nb_read_frames"), std::to_string(ShortTicks));
  // Stored size and pixel shape belong together: 320x200 with pixels of 5:6 and 1280x960 with
  // square ones both show as 4:3.
  EXPECT_EQ(ProbeValue(file, "v:0", "stream=width") + "x" + ProbeValue(file, "v:0", "stream=height"), c.size);
  EXPECT_EQ(ProbeValue(file, "v:0", "stream=sample_aspect_ratio"), c.pixelAspect);
  // WebM keeps the display size in whole pixels: 1066.7 x 800 is stored as 1067.
  EXPECT_NEAR(AspectOf(ProbeValue(file, "v:0", "stream=display_aspect_ratio")), 4.0 / 3.0, 0.001);
  EXPECT_EQ(ProbeValue(file, "a:0", "stream=sample_rate"), "48000");
  const std::vector<double> times = FrameTimes(file, "v:0");
  // Stops here if a frame is missing or doubled, since each time below is judged by its place in
  // the list.
  ASSERT_EQ(times.size(), ShortTicks);
  for (size_t k = 0; k < times.size(); ++k) {
    // Matroska keeps milliseconds.
    EXPECT_NEAR(times[k], static_cast<double>(k) * TickSeconds, 0.0006) << "frame " << k;
  }
  const std::vector<double> soundTimes = FrameTimes(file, "a:0");
  ASSERT_FALSE(soundTimes.empty());
  EXPECT_NEAR(soundTimes[0], 0.0, 0.0006) << "the sound does not start with the picture";

  const std::vector<int16_t> sound = DecodedSound(file);
  // The sound may run on past the last tick by what the format allows, but must not stop before
  // it.
  EXPECT_GE(sound.size() / 2, SoundFramesOf(ShortTicks));
  EXPECT_LE(sound.size() / 2, SoundFramesOf(ShortTicks) + c.extraSoundFrames);
  const std::vector<int16_t> rendered = TuneRenderSamples(folder, 3.0);
  // Without an edit list an .mp4 plays the AAC priming at the start, in place
  // of the first 1,024 sound frames: the sound stays on the picture's clock.
  const size_t expected = std::max(Onset(rendered, 48000), c.primingLeftOut);
  const size_t onset = Onset(sound, 48000);
  // The slack is added on one side or the other and not subtracted, because these are unsigned: an
  // expected onset below the slack would wrap round to a huge number.
  EXPECT_LE(onset, expected + c.onsetSlack);
  EXPECT_GE(onset + c.onsetSlack, expected);
}

INSTANTIATE_TEST_SUITE_P(Formats, EveryFormat,
                         ::testing::Values(FormatCase{".mkv", 0, 0, 0, "320x200", "5:6"},
                                           FormatCase{".mp4", 1024, 8, 1024, "1280x960", "1:1"},
                                           FormatCase{".webm", 960, 8, 0, "1280x960", "1:1"}),
                         [](const ::testing::TestParamInfo<FormatCase>& info) {
                           // Skips the dot, since a test name may hold just letters, digits and
                           // underscores.
                           return std::string(info.param.extension + 1);
                         });

// The top-level boxes of an MP4 in file order, and the bytes of its moov.
struct Mp4Layout {
  std::vector<std::string> boxes;
  // Empty when the file has no moov; otherwise it includes the box's own header.
  std::string moov;
};

// Walks the top-level boxes without going into them. Each starts with a big-endian 32-bit size
// that counts the header as well, and then four letters of type. A file that cannot be opened
// gives an empty layout, which the caller's search for moov turns into a failure.
Mp4Layout LayoutOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Mp4Layout layout;
  for (size_t at = 0; at + 8 <= bytes.size();) {
    uint64_t size = 0;
    // The cast keeps a byte of 0x80 or more from being extended as a negative number and spoiling
    // the bytes above it.
    for (int i = 0; i < 4; ++i) size = size << 8 | static_cast<uint8_t>(bytes[at + i]);
    const std::string type = bytes.substr(at + 4, 4);
    // A size of 1 says that the real one follows the type in 64 bits, as large mdat boxes need.
    if (size == 1 && at + 16 <= bytes.size()) {
      size = 0;
      for (int i = 8; i < 16; ++i) size = size << 8 | static_cast<uint8_t>(bytes[at + i]);
    }
    // A size smaller than the header would leave the walk standing still or going over the same
    // bytes again, so it ends here.
    if (size < 8) break;
    layout.boxes.push_back(type);
    if (type == "moov") layout.moov = bytes.substr(at, size);
    at += size;
  }
  return layout;
}

// The parameter is the frame rate given to --fps.
class CommonRate : public ::testing::TestWithParam<int> {};

TEST_P(CommonRate, EachFrameIsTheTickInForceAtItsTimeWithNoBlending) {
  const int rate = GetParam();
  TempFolder folder;
  // The recording at one frame a tick is the reference: its frame t is the picture of tick t,
  // against which the frames at the common rate are held.
  const std::string ticked = folder.File("ticked.mkv");
  const std::string lossless = folder.File("rate.mkv");
  const std::string shared = folder.File("rate.mp4");
  const std::string fps = " --fps " + std::to_string(rate);
  ASSERT_EQ(Record(ticked, "--ticks " + std::to_string(ShortTicks)), 0);
  ASSERT_EQ(Record(lossless, "--ticks " + std::to_string(ShortTicks) + fps), 0);
  ASSERT_EQ(Record(shared, "--ticks " + std::to_string(ShortTicks) + fps), 0);

  // The frames whose time n / rate falls before the last tick's end.
  const auto frames = static_cast<size_t>(
      (static_cast<uint64_t>(ShortTicks) * 65536 * static_cast<uint64_t>(rate) + 1193181) / 1193182);
  const std::vector<uint8_t> ticks = DecodedPictures(ticked);
  const std::vector<uint8_t> pictures = DecodedPictures(lossless);
  const size_t frameBytes = 320 * 200 * 3;
  // 40 ticks make 66 frames at 30 a second (65.9 rounded up) and 132 at 60. The match also keeps
  // the loop inside the buffer.
  ASSERT_EQ(pictures.size(), frames * frameBytes);
  for (size_t n = 0; n < frames; ++n) {
    // Rounding down picks the tick already begun at time n / rate. At 30 a second frames 0 and 1
    // both show tick 0, frame 2 (1.21 ticks in) shows tick 1, and frame 65 (39.45) shows tick 39,
    // the last. A blend of two ticks would equal neither.
    const size_t tick = n * 1193182 / (65536 * static_cast<size_t>(rate));
    EXPECT_TRUE(std::equal(pictures.begin() + static_cast<long>(n * frameBytes),
                           pictures.begin() + static_cast<long>((n + 1) * frameBytes),
                           ticks.begin() + static_cast<long>(tick * frameBytes)))
        << "frame " << n << " is not the picture of tick " << tick;
  }

  EXPECT_EQ(ProbeValue(shared, "v:0", "stream=r_frame_rate"), std::to_string(rate) + "/1");
  EXPECT_EQ(ProbeValue(shared, "v:0", "stream=nb_read_frames"), std::to_string(frames));
  const std::vector<double> times = FrameTimes(shared, "v:0");
  ASSERT_EQ(times.size(), frames);
  for (size_t n = 0; n < times.size(); ++n) {
    // A thirtieth of a second is no whole number of milliseconds, so this tolerance demands a
    // finer clock in the .mp4 than Matroska has. It still leaves room for times printed to six
    // decimals.
    EXPECT_NEAR(times[n], static_cast<double>(n) / rate, 1e-6) << "frame " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, CommonRate, ::testing::Values(30, 60),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "fps"; });

TEST(RecordingTest, TheMp4HasItsIndexInFrontAndNoEditLists) {
  TempFolder folder;
  // The plain, common-rate and high-quality recordings each have to keep the layout. They share
  // one file name, so the later ones also replace an existing file.
  for (const char* options : {"", " --fps 30", " --quality high"}) {
    const std::string file = folder.File("clip.mp4");
    ASSERT_EQ(Record(file, std::string("--ticks 20") + options), 0);
    const Mp4Layout layout = LayoutOf(file);
    const auto moov = std::find(layout.boxes.begin(), layout.boxes.end(), "moov");
    const auto mdat = std::find(layout.boxes.begin(), layout.boxes.end(), "mdat");
    // Must hold before the order is compared, as a missing moov would be represented by the end of
    // the list.
    ASSERT_NE(moov, layout.boxes.end()) << options;
    EXPECT_LT(moov, mdat) << options << ": the index is not in front";
    EXPECT_EQ(layout.moov.find("elst"), std::string::npos) << options << ": an edit list";
    // The ctts table holds the offsets between decoding and showing a picture, needed when
    // pictures are stored in another order than they are shown.
    EXPECT_EQ(layout.moov.find("ctts"), std::string::npos) << options << ": pictures out of order";
  }
}

TEST(RecordingTest, AMaxSizeIsKeptByTwoPassesAtTheRateThatFitsAndSaysWhatItReached) {
  TempFolder folder;
  const std::string roomy = folder.File("roomy.mp4");
  const std::string tight = folder.File("tight.mp4");
  // 2.2 s of video cannot come near 25 MB, so the size asked for should cost no second pass.
  const CommandResult one = RunCommand(std::string(VELOKIN_RECORD) + " --time " + SeedTime +
                                       " --ticks 40 --max-size 25M " + Quoted(roomy) + " 2>&1");
  ASSERT_EQ(one.exitCode, 0) << one.output;
  EXPECT_EQ(one.output.find("two passes"), std::string::npos) << "a file sure to fit took two passes";
  EXPECT_NE(one.output.find("the picture at its quality's own constant quality with a mean quantizer of"),
            std::string::npos)
      << one.output;
  // 1.1 MB over 20 s is 440 kbit/s for everything. 128 kbit/s of sound would leave the picture at
  // most 312; 64 leaves it up to 376.
  const CommandResult two = RunCommand(std::string(VELOKIN_RECORD) + " --time " + SeedTime +
                                       " --seconds 20 --max-size 1.1M " + Quoted(tight) + " 2>&1");
  ASSERT_EQ(two.exitCode, 0) << two.output;
  EXPECT_NE(two.output.find("fitting into 1.1 MB: two passes, the picture at"), std::string::npos) << two.output;
  // The sound gives way first: 64 kbit/s leaves the picture more.
  EXPECT_NE(two.output.find("kbit/s with a mean quantizer of"), std::string::npos) << two.output;
  EXPECT_NE(two.output.find("the sound at 64 kbit/s\n"), std::string::npos) << two.output;
  // The probe gives bits a second, measured and not exactly 64000, so just the leading digits are
  // compared.
  EXPECT_EQ(ProbeValue(tight, "a:0", "stream=bit_rate").substr(0, 2), "64") << "the sound's own rate";
  EXPECT_LE(std::filesystem::file_size(tight), 1100000u);
  // The limit has to be approached as well as kept: a file under 1 MB would have given away more
  // than 9 % of the size.
  EXPECT_GT(std::filesystem::file_size(tight), 1000000u) << "the size was not used";
  // 20 s x 18.2065 is 364.1 ticks, and fitting the size must not drop any of their frames.
  EXPECT_EQ(ProbeValue(tight, "v:0", "stream=nb_read_frames"), "364");
  size_t entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    entries += entry.is_regular_file() ? 1 : 0;
  }
  // Just the two videos may remain in the folder.
  EXPECT_EQ(entries, 2u) << "the two passes' statistics were left behind";
}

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
  // Frames 0 to 12 must be the same, 13 in all: the key belongs to tick 12, but that tick's
  // picture is drawn before the key is read. Both runs have the same seed, so the snow cannot make
  // a difference.
  EXPECT_TRUE(std::equal(a.begin(), a.begin() + static_cast<long>((KeyTick + 1) * frameBytes), b.begin()))
      << "the key changed a frame before its tick";
  // Looks at the top right corner, 25 pixels wide and 26 high, and stops at the first pixel that
  // differs between the two recordings in the given frame.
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
    // cmp succeeds only on equal bytes, so nothing that changes from run to run, such as the time
    // of writing, a random identifier or the file's name, may get into the file.
    EXPECT_EQ(RunCommand("cmp -s " + Quoted(first) + " " + Quoted(second)).exitCode, 0) << extension;
  }
  const std::string other = folder.File("other.mkv");
  // Record puts in the fixed seed time itself, so this run with another time is written out in
  // full.
  ASSERT_EQ(
      RunCommand(std::string(VELOKIN_RECORD) + " --time 18:30:00.00 --ticks 12 " + Quoted(other) + " >&2").exitCode, 0);
  // The decoded pictures are compared and not the files, so the difference has to be in the snow
  // and not merely in how the files are written.
  EXPECT_NE(DecodedPictures(other), DecodedPictures(folder.File("first.mkv")));
}

}  // namespace
}  // namespace velokin
