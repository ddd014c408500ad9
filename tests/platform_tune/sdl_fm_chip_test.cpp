// The SDL chip on SDL's disk audio driver, which writes what the callback
// renders to a file at the pace of a real device; and the host player with
// no device at all.
#include "platform/tune/sdl_fm_chip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/scripted/scripted_platform.h"
#include "platform/tune/host_tune_player.h"
#include "tests/support/sample_peak.h"
#include "tests/support/temp_folder.h"
#include "tools/tune/tune_fixtures.h"

namespace velokin {
namespace {

// Runs the real SDL chip, alone and inside the host player, then judges what was played from the
// raw samples left on disk. The audio driver and its output path are picked through environment
// variables, so these have to be set before a device is opened. They belong to the whole process
// and outlast a test, which is why each test chooses its driver before it does anything else. The
// sound tests sleep in real time while the callback renders, and read the file only once the
// device is closed.
constexpr Uint32 PlayMs = 400;

// The 16-bit stereo samples a closed disk device wrote.
std::vector<int16_t> ReadSamples(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses round the first iterator keep this from being parsed as a function
  // declaration.
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The division drops an odd last byte. A file that could not be opened gives no samples, which
  // the callers' checks for sound or for an empty result turn into a failure.
  std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
  std::copy(bytes.begin(), bytes.begin() + static_cast<long>(samples.size() * sizeof(int16_t)),
            reinterpret_cast<char*>(samples.data()));
  return samples;
}

void UseDiskAudio(const std::string& path) {
  // The 1 overwrites a value already set, so neither the caller's environment nor an earlier test
  // decides the driver.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
}

class SdlFmChipTest : public ::testing::Test {
 protected:
  void SetUp() override { UseDiskAudio(path_); }

  std::vector<int16_t> Written() const { return ReadSamples(path_); }

  const TempFolder folder_;
  // Must stay below folder_, since members are initialised in the order they are declared.
  const std::string path_ = folder_.File("device.raw");
};

TEST_F(SdlFmChipTest, PlaysAStartedTuneThroughTheDevice) {
  const std::vector<uint8_t> tune = MakeFixtureTune(FixtureKind::Minimal);
  {
    SdlFmChip chip;
    ASSERT_TRUE(chip.Probe());
    EXPECT_GT(chip.SampleRateHz(), 0);
    ASSERT_TRUE(chip.Start(tune.data(), tune.size()));
    SDL_Delay(PlayMs);
    chip.Close();
  }
  const std::vector<int16_t> samples = Written();
  ASSERT_FALSE(samples.empty());
  EXPECT_GT(Peak(samples), 1000);
}

TEST_F(SdlFmChipTest, SilentUntilATuneStartsAndAfterARefusedOne) {
  std::vector<uint8_t> refused = MakeFixtureTune(FixtureKind::Minimal);
  // Byte 8 lies within the 16-byte signature, so the tune is refused at Start.
  refused[8] = '?';
  {
    SdlFmChip chip;
    ASSERT_TRUE(chip.Probe());
    SDL_Delay(PlayMs / 2);
    EXPECT_FALSE(chip.Start(refused.data(), refused.size()));
    SDL_Delay(PlayMs / 2);
    chip.Close();
  }
  const std::vector<int16_t> samples = Written();
  // Without this check a device that never wrote would pass for a silent one.
  ASSERT_FALSE(samples.empty());
  EXPECT_EQ(Peak(samples), 0);
}

// A tune cut off mid-wave clicks: after Stop the sound falls to silence
// within the fade, never faster than a straight line from the loudest
// sample down to zero.
TEST_F(SdlFmChipTest, StopFadesTheSoundOutBeforeSilence) {
  constexpr size_t FadeFrames = 256;
  const std::vector<uint8_t> tune = MakeFixtureTune(FixtureKind::Minimal);
  {
    SdlFmChip chip;
    ASSERT_TRUE(chip.Probe());
    ASSERT_TRUE(chip.Start(tune.data(), tune.size()));
    SDL_Delay(PlayMs);
    chip.Stop();
    chip.Close();
  }
  const std::vector<int16_t> samples = Written();
  // Searching from the back skips the silence after the fade. If the last non-zero sample has
  // index 2001, rend() - last is 2002 and the sound ends after 1001 frames.
  const auto last = std::find_if(samples.rbegin(), samples.rend(), [](int16_t s) { return s != 0; });
  ASSERT_NE(last, samples.rend());
  const size_t end = static_cast<size_t>(samples.rend() - last) / 2;  // frames up to the last sound
  ASSERT_GT(end, FadeFrames);
  const int peak = Peak(samples);
  ASSERT_GT(peak, 1000);
  for (size_t frame = end - FadeFrames; frame < end; ++frame) {
    // With a peak of 8000 the bound is 8001 at 256 frames from the end, 4001 at 128 and 32 at the
    // last frame. The 1 makes up for the division rounding down.
    const int bound = static_cast<int>(static_cast<long>(peak) * static_cast<long>(end - frame) / FadeFrames) + 1;
    for (size_t channel = 0; channel < 2; ++channel) {
      ASSERT_LE(std::abs(static_cast<int>(samples[frame * 2 + channel])), bound) << "frame " << frame << " of " << end;
    }
  }
}

TEST_F(SdlFmChipTest, StopAndCloseAreHarmlessWithoutADevice) {
  SdlFmChip chip;
  chip.Stop();
  chip.Close();
  const std::vector<uint8_t> tune = MakeFixtureTune(FixtureKind::Minimal);
  EXPECT_FALSE(chip.Start(tune.data(), tune.size()));
}

TEST_F(SdlFmChipTest, ChipCanBeOpenedAgainAfterClose) {
  SdlFmChip chip;
  ASSERT_TRUE(chip.Probe());
  chip.Close();
  EXPECT_TRUE(chip.Probe());
}

TEST(HostTunePlayerTest, WithoutAnAudioDeviceTheTuneIsReadAndNothingPlays) {
  // SDL knows no driver of this name, so opening audio fails and the load below returns 1, with
  // the tune still held on the heap until the exit.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  ScriptedPlatform fake;
  const std::vector<uint8_t> tune = MakeFixtureTune(FixtureKind::Minimal);
  fake.AddFile("velokin.001", tune);
  const uint32_t heapBefore = fake.HeapFree();
  std::unique_ptr<TunePlayer> player = MakeHostTunePlayer(fake);
  player->Install();
  EXPECT_EQ(player->LoadTuneFile("velokin.001", 0, 0), 1);
  EXPECT_EQ(heapBefore - fake.HeapFree(), tune.size());
  EXPECT_THROW(fake.Terminate(0, {}), ProgramExit);
  EXPECT_EQ(fake.HeapFree(), heapBefore);
}

TEST(HostTunePlayerTest, PlaysOverTheDiskDevice) {
  const TempFolder folder;
  const std::string path = folder.File("device.raw");
  UseDiskAudio(path);
  ScriptedPlatform fake;
  fake.AddFile("velokin.001", MakeFixtureTune(FixtureKind::Minimal));
  std::unique_ptr<TunePlayer> player = MakeHostTunePlayer(fake);
  player->Install();
  EXPECT_EQ(player->LoadTuneFile("velokin.001", 0, 0), 0);
  SDL_Delay(PlayMs / 2);
  // The exit hook closes the device, so the file is complete before it is read.
  EXPECT_THROW(fake.Terminate(0, {}), ProgramExit);
  EXPECT_GT(Peak(ReadSamples(path)), 1000);
}

}  // namespace
}  // namespace velokin
