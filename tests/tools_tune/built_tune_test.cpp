// The tune the build made: the replay takes it, plays it through to the loop
// point, and its lead plays the notes of the score at the score's times.
#include <gtest/gtest.h>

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
  std::vector<HeardNote> expected;
  const uint64_t passSteps = WalkOrder(compiled, [&](const CompiledPattern& pattern,
                                                      const std::vector<uint64_t>& lineSteps) {
    for (const ScoreEvent& event : pattern.channels[channel]) {
      if (event.kind != ScoreEvent::Kind::Attack && event.kind != ScoreEvent::Kind::Slur) continue;
      expected.push_back({lineSteps[static_cast<size_t>(event.line)], event.pitch,
                          event.kind == ScoreEvent::Kind::Attack});
    }
  });
  ASSERT_GT(expected.size(), 100u);

  RecordingOpl opl;
  auto player = LoadInReplay(tune, opl);
  ASSERT_NE(player, nullptr);
  opl.writes.clear();
  for (opl.step = 0; opl.step < passSteps; ++opl.step) player->update();
  const std::vector<HeardNote> heard = HeardNotes(opl.writes, LeadChip, LeadOplChannel);

  ASSERT_EQ(heard.size(), expected.size());
  for (size_t i = 0; i < heard.size(); ++i) {
    SCOPED_TRACE("lead note " + std::to_string(i));
    EXPECT_EQ(heard[i].step, expected[i].step);
    EXPECT_EQ(heard[i].pitch, expected[i].pitch);
    EXPECT_EQ(heard[i].attack, expected[i].attack);
  }
}

}  // namespace
}  // namespace velokin
