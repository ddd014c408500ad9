// What the replay does with the effects the score's notes rely on, seen in
// the FM registers it writes.
#include <gtest/gtest.h>

#include "rad_writer.h"
#include "replay_probe.h"

namespace velokin {
namespace {

// RAD channel 0 plays on FM channel 3 of the first bank, whose carrier's
// level register is 4Bh.
constexpr int LeadChip = 0;
constexpr int LeadCarrierLevelRegister = 0x4B;
constexpr int LevelMask = 0x3F;
constexpr uint64_t Steps = 12;

// The attenuation of the lead's carrier after each step of a note that
// carries the given effect.
std::vector<int> CarrierLevels(uint8_t effect, uint8_t parameter) {
  RadTune tune;
  tune.initialSpeed = 6;
  RadInstrument instrument;
  instrument.number = 1;
  instrument.registers = {0x21, 0x21, 0x00, 0x20, 0xF0, 0xF0, 0x00, 0x00, 0x00, 0x00, 0x00};
  tune.instruments = {instrument};
  tune.orders = {0};
  RadCell note;
  note.note = 9;
  note.octave = 4;
  note.instrument = 1;
  RadCell start = note;
  start.effect = RadEffectSetVolume;
  start.parameter = 32;
  note.effect = effect;
  note.parameter = parameter;
  note.note = 0;
  note.instrument = 0;
  tune.patterns[0] = RadPattern{{{0, {start}}, {1, {note}}}, {}};

  RecordingOpl opl;
  auto player = LoadInReplay(WriteRadTune(tune), opl);
  EXPECT_NE(player, nullptr);
  std::vector<int> levels;
  int level = -1;
  for (opl.step = 0; opl.step < Steps; ++opl.step) {
    player->update();
    for (const OplWrite& w : opl.writes) {
      if (w.chip == LeadChip && w.reg == LeadCarrierLevelRegister) level = w.value & LevelMask;
    }
    levels.push_back(level);
  }
  return levels;
}

TEST(ReplayEffects, VolumeSlideBelowFiftyFadesOutAndAboveFiftyFadesIn) {
  const std::vector<int> down = CarrierLevels(RadEffectVolumeSlide, 5);
  const std::vector<int> up = CarrierLevels(RadEffectVolumeSlide, 55);
  // Both start from volume 32 of 64; attenuation grows as the volume falls.
  EXPECT_EQ(down[5], up[5]);
  EXPECT_GT(down.back(), down[5]);
  EXPECT_LT(up.back(), up[5]);
}

TEST(ReplayEffects, SetVolumeScalesTheCarrierBetweenItsOwnLevelAndSilence) {
  const std::vector<int> levels = CarrierLevels(RadEffectSetVolume, 64);
  EXPECT_EQ(levels[0], 32);  // volume 32 of 64: about half way from level 0 to 63
  EXPECT_EQ(levels.back(), 0);
}

}  // namespace
}  // namespace velokin
