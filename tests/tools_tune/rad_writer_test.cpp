// The RAD v1 writer: what it writes reads back the same and is taken by the
// replay; the bytes of the tricky fields are where the format puts them; and
// what cannot be stored is refused with the place it came from.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "rad_cells.h"
#include "rad_reader.h"
#include "rad_writer.h"
#include "replay_probe.h"

namespace velokin {
namespace {

// Builds small tunes in memory, puts them through WriteRadTune, and checks the result by reading
// it back, by loading it in the replay, by looking at single bytes, or by the TuneError thrown.
// Nearly every tune starts as OneNoteTune and is changed in one respect, so a failure points at
// that change. The table tests give each case a fresh tune, and no state passes between tests. The
// offset here, 31, holds only for a tune with one instrument and no description.
constexpr size_t OrderCountOffset = 18 + 12 * 1 + 1;  // header, one instrument, end of list

// Only the number varies between instruments. The header test expects the first register byte,
// 0x21, right after the number, so the two must change together.
RadInstrument Instrument(uint8_t number) {
  RadInstrument instrument;
  instrument.number = number;
  instrument.registers = {0x21, 0x21, 0x10, 0x20, 0xF4, 0xF4, 0x24, 0x24, 0x06, 0x00, 0x01};
  return instrument;
}

// The smallest tune the tests need: one instrument, one order entry and one cell, with the other
// patterns absent. Description, timer and speed keep RadTune's defaults, which the header test
// relies on when it expects the flags byte to be 6.
RadTune OneNoteTune() {
  RadTune tune;
  tune.instruments = {Instrument(1)};
  tune.orders = {0};
  RadPattern pattern;
  pattern.lines = {{0, {Cell(0, 9, 4, 1)}}};
  tune.patterns[0] = pattern;
  return tune;
}

struct RoundTripCase {
  const char* name;
  std::function<void(RadTune&)> change;
};

TEST(RadWriter, WrittenTunesReadBackTheSameAndTheReplayTakesThem) {
  const RoundTripCase cases[] = {
      {"one note", [](RadTune&) {}},
      {"instrument numbers above 15",
       [](RadTune& t) {
         // Instrument 16 is 0x10, so its low nibble is zero and only the high bit in the note byte
         // tells it from no instrument; 31 needs the high bit and the full nibble.
         t.instruments = {Instrument(1), Instrument(16), Instrument(17), Instrument(31)};
         t.patterns[0]->lines = {{0, {Cell(0, 1, 0, 16), Cell(1, 12, 7, 31), Cell(2, 5, 3, 17)}}};
       }},
      {"key off and no note",
       [](RadTune& t) {
         t.patterns[0]->lines.push_back({8, {Cell(0, RadNoteKeyOff, 0, 0)}});
         // A cell with nothing in it must survive as a cell, since the comparison below would
         // notice if the writer dropped it.
         t.patterns[0]->lines.push_back({9, {Cell(0, 0, 0, 0)}});
       }},
      {"effects with and without parameters",
       [](RadTune& t) {
         t.patterns[0]->lines = {{0, {Cell(0, 9, 4, 1, RadEffectSetVolume, 40)}},
                                 {1, {Cell(0, 0, 0, 0, RadEffectVolumeSlide, 0)}},
                                 {2, {Cell(0, 0, 0, 0, RadEffectSetSpeed, 3)}},
                                 {3, {Cell(0, 11, 4, 0, RadEffectToneSlide, 99)}},
                                 {63, {Cell(8, 0, 0, 0, RadEffectPortamentoDown, 5)}}};
       }},
      {"last line and last channel bits",
       [](RadTune& t) {
         // Lines with one, two and three cells, so the mark for the last channel has to fall on
         // the right cell each time, and the mark for the last line on 63 alone.
         t.patterns[0]->lines = {{0, {Cell(0, 1, 1, 1), Cell(4, 2, 2, 1), Cell(8, 3, 3, 1)}},
                                 {31, {Cell(3, 4, 4, 1, RadEffectPatternBreak, 0)}},
                                 {63, {Cell(0, RadNoteKeyOff, 0, 0), Cell(8, 7, 5, 1)}}};
       }},
      {"absent patterns between present ones",
       [](RadTune& t) {
         t.patterns[0].reset();
         t.patterns[5] = RadPattern{{{10, {Cell(2, 6, 2, 1)}}}, {}};
         t.patterns[31] = RadPattern{{{0, {Cell(0, 6, 2, 1)}}}, {}};
         // The order may name pattern 0 although it is absent. The last entry jumps back to order
         // entry 1, which plays pattern 5.
         t.orders = {0, 5, 31, 5, RadOrderJump | 1};
       }},
      {"description and slow timer",
       [](RadTune& t) {
         // Each hex escape ends only because the next letter, l or i, is not a hex digit; a letter
         // from a to f there would be taken into the escape.
         t.description = "winter\x01line two\x05indented";
         t.slowTimer = true;
         t.initialSpeed = 31;
       }},
  };
  for (const RoundTripCase& c : cases) {
    SCOPED_TRACE(c.name);
    RadTune tune = OneNoteTune();
    c.change(tune);
    const std::vector<uint8_t> bytes = WriteRadTune(tune);
    EXPECT_TRUE(ReadRadTune(bytes) == tune);
    // The replay is a second judge: a mistake shared by the writer and the reader would still pass
    // the round trip.
    RecordingOpl opl;
    EXPECT_NE(LoadInReplay(bytes, opl), nullptr) << "the replay's check refused it";
  }
}

TEST(RadWriter, PutsHighInstrumentBitInTheNoteByteAndEffectInTheLowNibble) {
  RadTune tune = OneNoteTune();
  tune.instruments = {Instrument(1)};
  tune.patterns[0]->lines = {{5, {Cell(7, 12, 3, 0x13, RadEffectSetVolume, 64)}}};
  const std::vector<uint8_t> bytes = WriteRadTune(tune);
  // The only pattern comes last in the file, and its one cell with a parameter takes five bytes:
  // line, channel, note, instrument with effect, parameter.
  const std::vector<uint8_t> pattern(bytes.end() - 5, bytes.end());
  // Instrument 0x13 is split: its 0x10 bit becomes the top bit of the note byte, beside octave 3
  // and note 12, and its low 3 is the high nibble of 0x3C. The 0x80 on the line and channel bytes
  // marks the last of each.
  EXPECT_EQ(pattern, (std::vector<uint8_t>{0x80 | 5, 0x80 | 7, 0x80 | 0x30 | 12, 0x3C, 64}));
}

TEST(RadWriter, WritesHeaderInstrumentsOrdersAndOffsetsInTheirPlaces) {
  RadTune tune = OneNoteTune();
  tune.orders = {0, 0, RadOrderJump | 1};
  const std::vector<uint8_t> bytes = WriteRadTune(tune);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 16), "RAD by REALiTY!!");
  EXPECT_EQ(bytes[16], 0x10);
  EXPECT_EQ(bytes[17], 6);  // no description, normal timer, speed 6
  EXPECT_EQ(bytes[18], 1);  // instrument 1 and its registers
  EXPECT_EQ(bytes[19], 0x21);
  EXPECT_EQ(bytes[30], 0);  // end of the instrument list
  ASSERT_EQ(bytes[OrderCountOffset - 1], 0);
  EXPECT_EQ(bytes[OrderCountOffset], 3);
  EXPECT_EQ(bytes[OrderCountOffset + 3], 0x81);
  // The count at 31 is followed by three order bytes, so the pattern offsets start at 35. They are
  // 32 two-byte values, low byte first, which puts the first pattern at 35 + 64 = 99.
  const size_t offsets = OrderCountOffset + 4;
  const size_t firstPattern = bytes[offsets] | (bytes[offsets + 1] << 8);
  EXPECT_EQ(firstPattern, offsets + 64);
  for (size_t p = 1; p < 32; ++p) EXPECT_EQ(bytes[offsets + 2 * p], 0) << "pattern " << p;
}

struct RefusalCase {
  const char* name;
  std::function<void(RadTune&)> change;
  const char* message;  // part of the expected message
};

TEST(RadWriter, RefusesWhatTheFormatCannotHoldNamingThePlace) {
  const SourcePlace place{"song.score", 12};
  const RefusalCase cases[] = {
      {"instrument 32",
       [&](RadTune& t) {
         t.instruments = {Instrument(1), Instrument(32)};
         t.instruments[1].place = place;
       },
       "at most 31 instruments"},
      {"instruments out of order",
       [&](RadTune& t) {
         t.instruments = {Instrument(3), Instrument(2)};
         t.instruments[1].place = place;
       },
       "must ascend"},
      {"note 13", [&](RadTune& t) { t.patterns[0]->lines[0].cells[0].note = 13; }, "note code 13"},
      {"octave 8", [&](RadTune& t) { t.patterns[0]->lines[0].cells[0].octave = 8; }, "octave 8"},
      {"channel 9", [&](RadTune& t) { t.patterns[0]->lines[0].cells[0].channel = 9; }, "channels 0..8"},
      {"parameter 100",
       [&](RadTune& t) {
         // The effect has to be set too, or the parameter would also break the rule against a
         // parameter without an effect.
         t.patterns[0]->lines[0].cells[0].effect = RadEffectSetVolume;
         t.patterns[0]->lines[0].cells[0].parameter = 100;
       },
       "above 99"},
      {"parameter without effect", [&](RadTune& t) { t.patterns[0]->lines[0].cells[0].parameter = 5; },
       "without an effect"},
      {"channels out of order",
       [&](RadTune& t) {
         // New cells lose the place set in the loop below, so only the second, offending cell can
         // supply the place the message must name.
         t.patterns[0]->lines[0].cells = {Cell(3, 1, 1, 1), Cell(2, 1, 1, 1)};
         t.patterns[0]->lines[0].cells[1].place = place;
       },
       "channels must ascend"},
      {"lines out of order",
       [&](RadTune& t) {
         // The line number repeats 0 rather than going down, so this also shows that equal lines
         // are refused.
         t.patterns[0]->lines.push_back({0, {Cell(1, 1, 1, 1)}});
         t.patterns[0]->lines[1].cells[0].place = place;
       },
       "lines must ascend"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    RadTune tune = OneNoteTune();
    // Set before the change runs, so cases that only edit this cell need not set a place
    // themselves.
    tune.patterns[0]->lines[0].cells[0].place = place;
    c.change(tune);
    try {
      WriteRadTune(tune);
      ADD_FAILURE() << "written anyway";
    } catch (const TuneError& error) {
      const std::string message = error.what();
      // Searching backwards from position 0 can match only at the start, so this checks that the
      // message begins with the place.
      EXPECT_EQ(message.rfind("song.score:12: ", 0), 0u) << message;
      EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
  }
}

TEST(RadWriter, RefusesBadOrderListsNamingTheOrderLine) {
  // In turn: no entries, a pattern one past the last (31), a jump to entry 2 of a list whose
  // entries are 0 and 1, and 129 entries. The sizes differ, so the trace tells the cases apart.
  const std::vector<std::vector<uint8_t>> orders = {{}, {32}, {0, RadOrderJump | 2}, std::vector<uint8_t>(129, 0)};
  for (const std::vector<uint8_t>& order : orders) {
    SCOPED_TRACE(order.size());
    RadTune tune = OneNoteTune();
    tune.orders = order;
    tune.orderPlace = {"song.score", 99};
    EXPECT_THROW(
        {
          try {
            WriteRadTune(tune);
          } catch (const TuneError& error) {
            EXPECT_EQ(std::string(error.what()).rfind("song.score:99: ", 0), 0u) << error.what();
            // Thrown on so that EXPECT_THROW still sees the TuneError after its message has been
            // checked.
            throw;
          }
        },
        TuneError);
  }
}

TEST(RadWriter, RefusesATuneLargerThanThePlayerReads) {
  RadTune tune = OneNoteTune();
  RadPattern full;
  for (uint8_t line = 0; line < RadLinesPerPattern; ++line) {
    RadLine record{line, {}};
    for (uint8_t channel = 0; channel < RadChannelCount; ++channel) {
      // With a volume effect each cell takes four bytes, so a line takes 1 + 9 * 4 = 37, a pattern
      // 64 * 37 = 2368, and 32 patterns 75776 bytes, more than a two-byte offset can reach.
      record.cells.push_back(Cell(channel, 1, 1, 1, RadEffectSetVolume, 1));
    }
    full.lines.push_back(record);
  }
  for (int p = 0; p < RadPatternCount; ++p) tune.patterns[p] = full;
  EXPECT_THROW(WriteRadTune(tune), TuneError);
}

TEST(RadReader, RefusesWhatIsNotAVersionOneTune) {
  const std::vector<uint8_t> good = WriteRadTune(OneNoteTune());
  std::vector<uint8_t> badSignature = good;
  badSignature[0] = 'X';
  std::vector<uint8_t> badVersion = good;
  badVersion[16] = 0x21;
  // The only pattern ends the file, so this cuts off its cell's note and instrument bytes while
  // the header stays whole.
  const std::vector<uint8_t> cut(good.begin(), good.end() - 2);
  for (const auto& bytes : {badSignature, badVersion, cut}) {
    EXPECT_THROW(ReadRadTune(bytes), TuneError);
  }
}

}  // namespace
}  // namespace velokin
