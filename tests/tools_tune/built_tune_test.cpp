// The tune the build made: the replay takes it, plays it through to the loop
// point, and its lead plays the notes of the score at the score's times.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "replay_probe.h"
#include "score_compiler.h"
#include "score_parser.h"

namespace velokin {
namespace {

// The replay puts RAD channel 0 on the first register bank's FM channel 3.
constexpr int LeadChip = 0;
constexpr int LeadOplChannel = 3;
constexpr uint64_t MaxSteps = 60 * 60 * 50;  // an hour at 50 steps a second
constexpr double ShortestPassSeconds = 120.0;
constexpr double LongestPassSeconds = 180.0;
constexpr double NormalStepsPerSecond = 50.0;

std::vector<uint8_t> ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const ScoreVoice& VoiceNamed(const Score& score, const std::string& name) {
  for (const ScoreVoice& voice : score.voices) {
    if (voice.name == name) return voice;
  }
  throw std::runtime_error("the score has no voice " + name);
}

// Walks the order once, as the replay plays it, and calls back with every
// pattern and the step at which each of its lines starts. A speed change
// on any channel holds from its own line on.
template <typename Visit>
uint64_t WalkOrder(const CompiledScore& compiled, Visit visit) {
  uint64_t step = 0;
  int speed = compiled.tune.initialSpeed;
  for (int number : compiled.order) {
    const CompiledPattern& pattern = compiled.patterns[number];
    std::vector<uint64_t> lineSteps;
    for (int line = 0; line < pattern.lengthLines; ++line) {
      for (const std::vector<ScoreEvent>& channel : pattern.channels) {
        for (const ScoreEvent& event : channel) {
          if (event.line == line && event.effect && event.effect->code == RadEffectSetSpeed) {
            speed = event.effect->parameter;
          }
        }
      }
      lineSteps.push_back(step);
      step += static_cast<uint64_t>(speed);
    }
    visit(pattern, lineSteps);
  }
  return step;
}

class BuiltTune : public ::testing::Test {
 protected:
  void SetUp() override {
    tune = ReadFile(VELOKIN_TUNE_FILE);
    ASSERT_FALSE(tune.empty()) << VELOKIN_TUNE_FILE;
    score = LoadScore(VELOKIN_TUNE_SCORE);
    compiled = CompileScore(score);
  }

  std::vector<uint8_t> tune;
  Score score;
  CompiledScore compiled;
};

TEST_F(BuiltTune, IsTheScoreComposedAgainByteForByte) {
  EXPECT_EQ(ComposeTune(score), tune);
  EXPECT_LT(tune.size(), RadMaxFileBytes);
}

TEST_F(BuiltTune, IsANormalTimerTuneOfTwoToThreeMinutesBeforeItLoops) {
  RecordingOpl opl;
  auto player = LoadInReplay(tune, opl);
  ASSERT_NE(player, nullptr);
  EXPECT_FLOAT_EQ(player->getrefresh(), NormalStepsPerSecond);
  const double seconds =
      WalkOrder(compiled, [](const CompiledPattern&, const std::vector<uint64_t>&) {}) / NormalStepsPerSecond;
  EXPECT_GE(seconds, ShortestPassSeconds);
  EXPECT_LE(seconds, LongestPassSeconds);
}

TEST_F(BuiltTune, ReplayPlaysEveryOrderEntryAndReturnsToTheLoopPoint) {
  RecordingOpl opl;
  auto player = LoadInReplay(tune, opl);
  ASSERT_NE(player, nullptr);
  const uint64_t passSteps = WalkOrder(compiled, [](const CompiledPattern&, const std::vector<uint64_t>&) {});

  // The replay reports the place of the line it plays next.
  std::vector<unsigned> visited{player->getorder()};
  uint64_t steps = 0;
  bool looped = false;
  while (!looped && steps < MaxSteps) {
    looped = !player->update();
    ++steps;
    if (player->getorder() != visited.back()) visited.push_back(player->getorder());
  }
  ASSERT_TRUE(looped) << "the replay never came back to a place it had played";

  std::vector<unsigned> expected;
  for (unsigned entry = 0; entry < compiled.order.size(); ++entry) expected.push_back(entry);
  expected.push_back(static_cast<unsigned>(compiled.loopEntry));
  EXPECT_EQ(visited, expected);
  EXPECT_GE(compiled.loopEntry, 1) << "the loop should skip the intro";
  // It notices the loop on the last line, before that line has run out.
  EXPECT_LE(steps, passSteps);
  EXPECT_GT(steps, passSteps - RadMaxSpeed);
  EXPECT_EQ(player->getrow(), 0u);
}

TEST_F(BuiltTune, LeadPlaysTheScoresNotesAtTheScoresSteps) {
  const int channel = VoiceNamed(score, "lead").channels.at(0);
  ASSERT_EQ(channel, 0) << "the replay's channel mapping below is for RAD channel 0";
  struct Expected {
    HeardNote note;
    bool glide;  // a tone slide: the pitch moves there step by step
  };
  std::vector<Expected> expected;
  const uint64_t passSteps = WalkOrder(compiled, [&](const CompiledPattern& pattern,
                                                     const std::vector<uint64_t>& lineSteps) {
    for (const ScoreEvent& event : pattern.channels[channel]) {
      if (event.kind != ScoreEvent::Kind::Attack && event.kind != ScoreEvent::Kind::Slur) continue;
      const bool glide = event.effect && event.effect->code == RadEffectToneSlide;
      expected.push_back(
          {{lineSteps[static_cast<size_t>(event.line)], event.pitch, event.kind == ScoreEvent::Kind::Attack}, glide});
    }
  });
  ASSERT_GT(expected.size(), 100u);
  ASSERT_TRUE(std::any_of(expected.begin(), expected.end(), [](const Expected& e) { return e.glide; }));

  RecordingOpl opl;
  auto player = LoadInReplay(tune, opl);
  ASSERT_NE(player, nullptr);
  opl.writes.clear();
  for (opl.step = 0; opl.step < passSteps; ++opl.step) player->update();
  const std::vector<HeardNote> heard = HeardNotes(opl.writes, LeadChip, LeadOplChannel);

  size_t h = 0;
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("lead note " + std::to_string(i));
    const HeardNote& want = expected[i].note;
    ASSERT_LT(h, heard.size());
    if (expected[i].glide) {
      // The slide passes the pitches on the way without a strike and comes
      // to rest on the note's own before the next note.
      const uint64_t next = i + 1 < expected.size() ? expected[i + 1].note.step : passSteps;
      EXPECT_GE(heard[h].step, want.step);
      while (h + 1 < heard.size() && heard[h + 1].step < next) {
        EXPECT_FALSE(heard[h].attack);
        ++h;
      }
      EXPECT_FALSE(heard[h].attack);
      EXPECT_EQ(heard[h].pitch, want.pitch);
    } else {
      EXPECT_EQ(heard[h].step, want.step);
      EXPECT_EQ(heard[h].pitch, want.pitch);
      EXPECT_EQ(heard[h].attack, want.attack);
    }
    ++h;
  }
  EXPECT_EQ(h, heard.size());
}

}  // namespace
}  // namespace velokin
