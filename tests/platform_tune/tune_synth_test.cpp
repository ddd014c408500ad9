// The sound of a tune: tempo by the sample clock at either timer rate,
// independence from how the output is cut into buffers, pitch, silence.
#include "platform/tune/tune_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/sample_peak.h"
#include "tools/tune/tune_fixtures.h"

namespace velokin {
namespace {

// Renders tunes straight into memory, with no audio device, and measures the result by counting
// steps, comparing samples and counting zero crossings. A tune moves on only as frames are
// rendered, so the sample count is the clock and the tests do not depend on real time. Load has to
// succeed before there is sound, and successive Render calls continue where the last one ended.
// The helper below cuts a stretch of output into chunks, which lets the tests vary the buffer size
// alone.
constexpr double PitInputClockHz = 1193182.0;
constexpr double FiftyHzDivisor = 23864.0;   // round(1,193,182 / 50)
constexpr double BiosTickDivisor = 65536.0;  // the slow-timer rate, 18.2065 Hz

// Frames are stereo pairs, hence the factor 2. The last chunk is cut to what is left: 4410 frames
// in chunks of 1024 make four full calls and one of 314. A chunk of 0 would loop for ever.
std::vector<int16_t> Render(TuneSynth& synth, size_t frames, size_t chunkFrames) {
  std::vector<int16_t> out(frames * 2);
  for (size_t done = 0; done < frames; done += chunkFrames) {
    synth.Render(out.data() + done * 2, std::min(chunkFrames, frames - done));
  }
  return out;
}

TEST(TuneSynthTest, StepsAtTheTimerRateOfTheTuneForAnySampleRate) {
  struct Case {
    bool slowTimer;
    int rateHz;
    double divisor;
  };
  const Case cases[] = {
      {false, 48000, FiftyHzDivisor}, {false, 11025, FiftyHzDivisor}, {false, 49716, FiftyHzDivisor},
      {true, 44100, BiosTickDivisor}, {true, 11025, BiosTickDivisor},
  };
  // Long enough for rounding to show. At 11,025 Hz a 50 Hz step lasts about 220.5 samples; taken
  // as 221, 330,750 frames would give about 1,497 steps instead of 1,500, outside the tolerance of
  // 1.
  constexpr double Seconds = 30.0;
  for (const Case& c : cases) {
    const std::string name = (c.slowTimer ? "slow timer at " : "50 Hz at ") + std::to_string(c.rateHz);
    const std::vector<uint8_t> tune = MakeFixtureTune(c.slowTimer ? FixtureKind::SlowTimer : FixtureKind::Minimal);
    TuneSynth synth(c.rateHz);
    ASSERT_TRUE(synth.Load(tune.data(), tune.size())) << name;
    Render(synth, static_cast<size_t>(Seconds * c.rateHz), 4096);
    // A step length rounded to whole samples would drift by several steps
    // in this time at 11,025 Hz.
    EXPECT_NEAR(static_cast<double>(synth.StepCount()), Seconds * PitInputClockHz / c.divisor, 1.0) << name;
  }
}

TEST(TuneSynthTest, SlowTimerTuneStepsAbout18Point2TimesASecond) {
  const std::vector<uint8_t> tune = MakeFixtureTune(FixtureKind::SlowTimer);
  TuneSynth synth(44100);
  ASSERT_TRUE(synth.Load(tune.data(), tune.size()));
  Render(synth, 44100 * 10, 1024);
  // Ten seconds hold 182.07 step lengths, and 183 allows for a first step taken right at the
  // start.
  EXPECT_GE(synth.StepCount(), 182u);
  EXPECT_LE(synth.StepCount(), 183u);
}

TEST(TuneSynthTest, OutputDoesNotDependOnTheBufferSize) {
  const std::vector<uint8_t> tune = MakeFixtureTune(FixtureKind::Minimal);
  constexpr size_t Frames = 44100 * 3;
  TuneSynth whole(44100);
  ASSERT_TRUE(whole.Load(tune.data(), tune.size()));
  const std::vector<int16_t> reference = Render(whole, Frames, Frames);
  // At 44,100 Hz a step is about 882 frames, so these sizes split a step into single frames, odd
  // pieces, halves and nearly whole steps, and 4096 spans several.
  for (size_t chunk : {size_t{1}, size_t{7}, size_t{441}, size_t{882}, size_t{4096}}) {
    TuneSynth synth(44100);
    ASSERT_TRUE(synth.Load(tune.data(), tune.size()));
    EXPECT_EQ(Render(synth, Frames, chunk), reference) << "chunks of " << chunk;
    EXPECT_EQ(synth.StepCount(), whole.StepCount()) << "chunks of " << chunk;
  }
}

TEST(TuneSynthTest, ValidTunePlaysItsNoteAtItsPitch) {
  const std::vector<uint8_t> tune = MakeFixtureTune(FixtureKind::Minimal);
  constexpr int RateHz = 48000;
  TuneSynth synth(RateHz);
  ASSERT_TRUE(synth.Load(tune.data(), tune.size()));
  Render(synth, RateHz / 2, 1024);  // past the note's start
  const std::vector<int16_t> second = Render(synth, RateHz, 1024);
  EXPECT_GT(Peak(second), 1000);
  int crossings = 0;
  // Looks at the left channel only. A tone crosses zero twice per cycle and exactly one second was
  // rendered, so half the crossings is the frequency: 880 would mean 440 Hz.
  for (size_t i = 2; i < second.size(); i += 2) {
    crossings += (second[i - 2] < 0) != (second[i] < 0);
  }
  EXPECT_NEAR(crossings / 2.0, FixtureNoteHz, 3.0);
}

TEST(TuneSynthTest, LoopIsSeenWhenTheOrderListComesRound) {
  const std::vector<uint8_t> tune = MakeFixtureTune(FixtureKind::Minimal);
  TuneSynth synth(44100);
  ASSERT_TRUE(synth.Load(tune.data(), tune.size()));
  int16_t frame[2];
  // Going one frame at a time stops right at the wanted step, where a larger buffer could run past
  // the loop before the flag is checked.
  while (synth.StepCount() < FixtureLoopStep - 1) {
    synth.Render(frame, 1);
  }
  EXPECT_FALSE(synth.HasLooped());
  while (synth.StepCount() < FixtureLoopStep) {
    synth.Render(frame, 1);
  }
  EXPECT_TRUE(synth.HasLooped());
}

TEST(TuneSynthTest, SilentWhenNothingIsLoadedOrTheReplayRefusesOrAfterStop) {
  TuneSynth empty(44100);
  EXPECT_EQ(Peak(Render(empty, 4410, 4410)), 0);

  std::vector<uint8_t> refused = MakeFixtureTune(FixtureKind::Minimal);
  refused[5] = 'x';  // the replay compares all 16 signature bytes
  TuneSynth refusing(44100);
  EXPECT_FALSE(refusing.Load(refused.data(), refused.size()));
  EXPECT_EQ(Peak(Render(refusing, 4410, 4410)), 0);
  EXPECT_EQ(refusing.StepCount(), 0u);

  const std::vector<uint8_t> tune = MakeFixtureTune(FixtureKind::Minimal);
  TuneSynth stopped(44100);
  ASSERT_TRUE(stopped.Load(tune.data(), tune.size()));
  // Shows that the tune was sounding, so the silence below is the work of Stop.
  ASSERT_GT(Peak(Render(stopped, 44100, 1024)), 1000);
  stopped.Stop();
  EXPECT_EQ(Peak(Render(stopped, 4410, 1024)), 0);
}

TEST(TuneSynthTest, ReplayRefusesModulesItCannotPlay) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  std::vector<uint8_t> cut = MakeFixtureTune(FixtureKind::Minimal);
  cut.resize(40);  // inside the pattern offsets
  std::vector<uint8_t> signature = MakeFixtureTune(FixtureKind::Minimal);
  signature[15] = '?';
  // The empty case may pass a null pointer with size 0, which Load has to refuse too.
  const Case cases[] = {
      {"version 11h", MakeFixtureTune(FixtureKind::WrongVersion)},
      {"cut short", cut},
      {"signature", signature},
      {"empty", {}},
  };
  for (const Case& c : cases) {
    TuneSynth synth(44100);
    EXPECT_FALSE(synth.Load(c.bytes.data(), c.bytes.size())) << c.name;
  }
}

TEST(TuneSynthTest, LoadStartsAgainFromTheTop) {
  const std::vector<uint8_t> tune = MakeFixtureTune(FixtureKind::Minimal);
  TuneSynth synth(44100);
  ASSERT_TRUE(synth.Load(tune.data(), tune.size()));
  const std::vector<int16_t> first = Render(synth, 44100, 1024);
  // Loads over a tune still playing, without a Stop. The output can match sample for sample only
  // if position, step timing and chip state all start afresh.
  ASSERT_TRUE(synth.Load(tune.data(), tune.size()));
  EXPECT_EQ(Render(synth, 44100, 1024), first);
}

}  // namespace
}  // namespace velokin
