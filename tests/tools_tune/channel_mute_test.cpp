// Muting channels of a tune for measuring voices alone: the muted channels
// lose their notes but the tune keeps its speed changes and pattern breaks.
#include <gtest/gtest.h>

#include "channel_mute.h"
#include "rad_cells.h"
#include "rad_reader.h"
#include "rad_writer.h"

namespace velokin {
namespace {

RadTune TwoChannelTune() {
  RadTune tune;
  RadInstrument instrument;
  instrument.registers = {0x21, 0x21, 0x10, 0x20, 0xF4, 0xF4, 0x24, 0x24, 0x06, 0x00, 0x00};
  tune.instruments = {instrument};
  tune.orders = {0, 1};
  RadPattern first;
  first.lines = {{0, {Cell(0, 9, 4, 1, RadEffectSetSpeed, 7), Cell(1, 5, 4, 1, RadEffectSetVolume, 40)}},
                 {8, {Cell(1, 7, 4, 1)}},
                 {31, {Cell(1, RadNoteKeyOff, 4, 0, RadEffectPatternBreak, 0)}}};
  RadPattern second;
  second.lines = {{4, {Cell(1, 2, 4, 1)}}};
  tune.patterns[0] = first;
  tune.patterns[1] = second;
  return tune;
}

TEST(ChannelMute, MutedChannelsLoseTheirNotesButKeepSpeedsAndBreaks) {
  const RadTune muted = ReadRadTune(MuteChannels(WriteRadTune(TwoChannelTune()), {1}));

  RadTune expected = TwoChannelTune();
  expected.patterns[0]->lines = {{0, {Cell(0, 9, 4, 1, RadEffectSetSpeed, 7)}},
                                 {31, {Cell(1, 0, 4, 0, RadEffectPatternBreak, 0)}}};
  expected.patterns[0]->lines[1].cells[0].octave = 0;
  // A pattern left with nothing is stored as absent: 64 empty lines, as before.
  expected.patterns[1].reset();
  EXPECT_EQ(muted, expected);
}

TEST(ChannelMute, MutingNothingKeepsTheTune) {
  const std::vector<uint8_t> bytes = WriteRadTune(TwoChannelTune());
  EXPECT_EQ(MuteChannels(bytes, {}), bytes);
  EXPECT_EQ(ReadRadTune(MuteChannels(bytes, {0, 2, 8})).patterns[1], TwoChannelTune().patterns[1]);
}

}  // namespace
}  // namespace velokin
