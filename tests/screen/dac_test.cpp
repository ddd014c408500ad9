// The port sequences of the colour table and the mode sets.
#include <gtest/gtest.h>

#include "platform/dac_state.h"
#include "platform/scripted/scripted_platform.h"
#include "screen/dac.h"

namespace velokin {
namespace {

// Palette values are i % 64, so each fits a six-bit level. One index write is enough because the
// DAC moves on by itself after each third data write: 1 + 768 = 769 writes.
TEST(LoadDacPalette, OneIndexWriteThenAll768LevelsInOrder) {
  ScriptedPlatform platform;
  Palette palette;
  for (size_t i = 0; i < palette.size(); ++i) {
    palette[i] = static_cast<uint8_t>(i % 64);
  }
  LoadDacPalette(platform, palette);
  ASSERT_EQ(platform.portWrites.size(), 769u);
  EXPECT_EQ(platform.portWrites[0].port, DacIndexPort);
  EXPECT_EQ(platform.portWrites[0].value, 0);
  for (size_t i = 0; i < palette.size(); ++i) {
    EXPECT_EQ(platform.portWrites[i + 1].port, DacDataPort);
    EXPECT_EQ(platform.portWrites[i + 1].value, palette[i]) << "level " << i;
  }
  // The log proves the order of the writes; this proves that the simulated DAC, fed by the same
  // writes, ends with the same table.
  EXPECT_EQ(platform.Dac().Levels(), palette);
}

TEST(BlackPalette, SelectsEachRegisterThenWritesThreeZeros) {
  ScriptedPlatform platform;
  platform.OutPort(DacIndexPort, 200);  // an earlier sequence left half-done
  platform.OutPort(DacDataPort, 63);
  // This empties the log only. The DAC still stands one level into register 200, so the zeros land
  // correctly only if each index write restarts at red.
  platform.portWrites.clear();
  BlackPalette(platform);
  ASSERT_EQ(platform.portWrites.size(), 256u * 4u);
  for (int i = 0; i < 256; ++i) {
    // Each register takes four writes, the index and then red, green and blue, so register i
    // starts at log entry 4 * i.
    const auto* w = &platform.portWrites[static_cast<size_t>(i) * 4];
    EXPECT_EQ(w[0].port, DacIndexPort);
    EXPECT_EQ(w[0].value, i);
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(w[k].port, DacDataPort);
      EXPECT_EQ(w[k].value, 0);
    }
  }
  for (uint8_t level : platform.Dac().Levels()) {
    EXPECT_EQ(level, 0);
  }
}

TEST(SetDacEntry, WritesIndexThenRedGreenBlue) {
  ScriptedPlatform platform;
  SetDacEntry(platform, 7, 1, 2, 3);
  ASSERT_EQ(platform.portWrites.size(), 4u);
  EXPECT_EQ(platform.portWrites[0].value, 7);
  // Levels are stored three to a register, so register 7 starts at 7 * 3 = 21.
  EXPECT_EQ(platform.Dac().Levels()[21], 1);
  EXPECT_EQ(platform.Dac().Levels()[22], 2);
  EXPECT_EQ(platform.Dac().Levels()[23], 3);
}

TEST(DacState, AutoIncrementWrapsAfterRegister255) {
  DacState dac;
  dac.WriteIndex(255);
  for (uint8_t level : {10, 20, 30, 40, 50, 60}) {
    dac.WriteData(level);
  }
  // Register 255 holds levels 765 to 767. The fourth value, 40, goes on to level 0 and not past
  // the table.
  EXPECT_EQ(dac.Levels()[765], 10);
  EXPECT_EQ(dac.Levels()[767], 30);
  EXPECT_EQ(dac.Levels()[0], 40);
  EXPECT_EQ(dac.Levels()[2], 60);
}

TEST(DacState, TakesOnlyItsOwnTwoPorts) {
  DacState dac;
  dac.WritePort(DacIndexPort, 1);
  dac.WritePort(0x3C7, 5);  // the read index: not a write register
  dac.WritePort(DacDataPort, 11);
  dac.WritePort(0x3CA, 12);
  dac.WritePort(DacDataPort, 13);
  dac.WritePort(DacDataPort, 14);
  EXPECT_EQ(dac.Levels()[3], 11);
  // 13 lands directly after 11, so the write to 0x3CA between them did not advance the position
  // either. The version counts the three data writes and not the index write.
  EXPECT_EQ(dac.Levels()[4], 13);
  EXPECT_EQ(dac.Levels()[5], 14);
  EXPECT_EQ(dac.Version(), 3u) << "a write to another port changes no level";
}

TEST(DacLevelTo8Bit, EveryLevelMatchesTheRoundedScale) {
  for (int level = 0; level < 64; ++level) {
    const double exact = level * 255.0 / 63.0;
    // Adding 0.5 and truncating rounds to nearest: level 32 gives 129.52, so 130. No level falls
    // on an exact half, because 255/63 reduces to 85/21 with an odd divisor.
    EXPECT_EQ(DacLevelTo8Bit(static_cast<uint8_t>(level)), static_cast<int>(exact + 0.5)) << level;
  }
  EXPECT_EQ(DacLevelTo8Bit(63), 255);
}

TEST(SetGraphicsMode, ClearsTheWholeWindowHiddenBandIncluded) {
  ScriptedPlatform platform;
  // The fill is nonzero so that a byte the mode set fails to clear shows up. The text mode comes
  // after the check, so it cannot be what cleared the memory.
  platform.VideoMemory().fill(9);
  SetGraphicsMode(platform);
  for (uint8_t byte : platform.VideoMemory()) {
    ASSERT_EQ(byte, 0);
  }
  SetTextMode(platform);
  EXPECT_EQ(platform.modeSets, (std::vector<uint8_t>{GraphicsMode, TextMode}));
}

}  // namespace
}  // namespace velokin
