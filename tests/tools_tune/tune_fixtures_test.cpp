// The fixture tunes other tests rely on: the good ones play at their rate,
// the broken ones are broken in the one way their name says.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "rad_reader.h"
#include "replay_probe.h"
#include "tune_fixtures.h"

namespace velokin {
namespace {

TEST(TuneFixtures, GoodFixturesPlayAtTheirTimerRate) {
  const struct {
    FixtureKind kind;
    float stepsPerSecond;
    bool slowFlag;
  } cases[] = {{FixtureKind::Minimal, 50.0f, false}, {FixtureKind::SlowTimer, 18.2f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    const std::vector<uint8_t> tune = MakeFixtureTune(c.kind);
    // Bit 0x40 of byte 17 selects the slow timer: 18.2 steps a second when set, 50 when clear.
    EXPECT_EQ((tune[17] & 0x40) != 0, c.slowFlag);
    RecordingOpl opl;
    auto player = LoadInReplay(tune, opl);
    // LoadInReplay returns null for a tune it refuses, so the test must stop before player is
    // used.
    ASSERT_NE(player, nullptr);
    EXPECT_NEAR(player->getrefresh(), c.stepsPerSecond, 0.01f);
    // It sounds: some step keys a channel on.
    for (opl.step = 0; opl.step < 10; ++opl.step) player->update();
    bool keyed = false;
    // On the OPL chip, the registers from B0 up hold a channel's key-on flag in bit 0x20; one such
    // write within the ten steps is enough.
    for (const OplWrite& w : opl.writes) keyed = keyed || ((w.reg & 0xF0) == 0xB0 && (w.value & 0x20));
    EXPECT_TRUE(keyed);
  }
}

TEST(TuneFixtures, BrokenFixturesAreRefusedByTheReplay) {
  for (FixtureKind kind : {FixtureKind::WrongVersion, FixtureKind::Truncated, FixtureKind::WrongSignature}) {
    SCOPED_TRACE(static_cast<int>(kind));
    RecordingOpl opl;
    EXPECT_EQ(LoadInReplay(MakeFixtureTune(kind), opl), nullptr);
  }
}

TEST(TuneFixtures, EachBrokenFixtureDiffersFromTheGoodOneOnlyWhereItsNameSays) {
  const std::vector<uint8_t> good = MakeFixtureTune(FixtureKind::Minimal);

  const std::vector<uint8_t> version = MakeFixtureTune(FixtureKind::WrongVersion);
  // Fatal, since std::equal with three iterators reads as many bytes from version as the range in
  // good has.
  ASSERT_EQ(version.size(), good.size());
  EXPECT_EQ(good[16], 0x10);
  EXPECT_NE(version[16], 0x10);
  // The bytes before and after 16 are compared separately, which leaves the version byte as the
  // one difference.
  EXPECT_TRUE(std::equal(good.begin(), good.begin() + 16, version.begin()));
  EXPECT_TRUE(std::equal(good.begin() + 17, good.end(), version.begin() + 17));

  const std::vector<uint8_t> signature = MakeFixtureTune(FixtureKind::WrongSignature);
  ASSERT_EQ(signature.size(), good.size());
  EXPECT_EQ(std::string(good.begin(), good.begin() + 4), "RAD ");
  EXPECT_NE(std::string(signature.begin(), signature.begin() + 4), "RAD ");
  EXPECT_TRUE(std::equal(good.begin() + 4, good.end(), signature.begin() + 4));

  // Cut inside the pattern data: the header and the pattern offsets survive.
  const std::vector<uint8_t> cut = MakeFixtureTune(FixtureKind::Truncated);
  ASSERT_LT(cut.size(), good.size());
  EXPECT_TRUE(std::equal(cut.begin(), cut.end(), good.begin()));
  // The whole tune reads and has its first pattern, while the cut one throws. The signature and
  // version checked below survive the cut, so the refusal comes from the missing bytes.
  EXPECT_TRUE(ReadRadTune(good).patterns[0].has_value());
  EXPECT_THROW(ReadRadTune(cut), TuneError);
  EXPECT_EQ(std::string(cut.begin(), cut.begin() + 4), "RAD ");
  EXPECT_EQ(cut[16], 0x10);
}

}  // namespace
}  // namespace velokin
