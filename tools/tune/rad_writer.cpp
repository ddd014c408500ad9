/*
 * Builds the file front to back in one byte vector: header, instruments, order list, a table of
 * pattern offsets, then the patterns. The table is reserved as zeros and filled in as each
 * pattern's start becomes known. Values are checked just before they are packed, and a failed
 * check throws, so the caller gets either a complete file or none.
 */
#include "rad_writer.h"

#include <string>

#include "rad_format.h"

namespace velokin {
namespace {

// The message is built by the caller even when the check passes, so whatever it mentions must be
// valid to read in both cases.
void Require(bool ok, const SourcePlace& place, const std::string& what) {
  if (!ok) throw TuneError(place, what);
}

// Stores the low byte first, over two bytes that must already exist.
void PutWord(std::vector<uint8_t>& out, size_t at, size_t value) {
  out[at] = static_cast<uint8_t>(value & 0xFF);
  out[at + 1] = static_cast<uint8_t>(value >> 8);
}

void WriteHeader(const RadTune& tune, std::vector<uint8_t>& out) {
  Require(tune.initialSpeed >= 1 && tune.initialSpeed <= RadMaxSpeed, tune.orderPlace,
          "initial speed " + std::to_string(tune.initialSpeed) + " is outside 1..31");
  out.insert(out.end(), RadSignature, RadSignature + RadSignatureBytes);
  out.push_back(RadVersion1);
  // The speed fits the low five bits, so the two flags cannot collide with it. Speed 6 with a
  // description and the slow timer gives C6h.
  uint8_t flags = tune.initialSpeed;
  if (!tune.description.empty()) flags |= RadFlagDescription;
  if (tune.slowTimer) flags |= RadFlagSlowTimer;
  out.push_back(flags);
  // Without a description not even its closing 0 is written; a reader would take that byte for the
  // end of the instrument list.
  if (tune.description.empty()) return;
  Require(tune.description.find('\0') == std::string::npos, tune.orderPlace,
          "the description holds a 0 byte, which would end it early");
  out.insert(out.end(), tune.description.begin(), tune.description.end());
  out.push_back(0);
}

void WriteInstruments(const RadTune& tune, std::vector<uint8_t>& out) {
  int previous = 0;
  for (const RadInstrument& instrument : tune.instruments) {
    Require(instrument.number >= 1 && instrument.number <= RadMaxInstrumentNumber, instrument.place,
            "instrument number " + std::to_string(instrument.number) +
                " is outside 1..31 (the format holds at most 31 instruments)");
    // The comparison is strict, so a number used twice is refused as well.
    Require(instrument.number > previous, instrument.place,
            "instrument " + std::to_string(instrument.number) + " comes after instrument " + std::to_string(previous) +
                "; numbers must ascend");
    Require(instrument.registers[RadRegisterCarrierWave] <= RadMaxWave &&
                instrument.registers[RadRegisterModulatorWave] <= RadMaxWave,
            instrument.place, "waveform above 3, which an OPL2 does not have");
    previous = instrument.number;
    out.push_back(instrument.number);
    out.insert(out.end(), instrument.registers.begin(), instrument.registers.end());
  }
  // A 0 where the next number would stand ends the list, which is why no instrument may be number
  // 0.
  out.push_back(0);
}

void WriteOrders(const RadTune& tune, std::vector<uint8_t>& out) {
  const size_t count = tune.orders.size();
  Require(count >= 1 && count <= RadMaxOrderCount, tune.orderPlace,
          "the order list has " + std::to_string(count) + " entries; it needs 1..128");
  out.push_back(static_cast<uint8_t>(count));
  for (size_t i = 0; i < count; ++i) {
    const uint8_t entry = tune.orders[i];
    const bool pattern = entry < RadPatternCount;
    // In a list of 5 entries 82h jumps to entry 2 and passes, while 85h would need a sixth entry
    // and is refused.
    const bool jump = (entry & RadOrderJump) != 0 && (entry & ~RadOrderJump) < count;
    Require(pattern || jump, tune.orderPlace,
            "order entry " + std::to_string(i) + " (" + std::to_string(entry) +
                ") is neither a pattern 0..31 nor a jump to an existing entry");
  }
  out.insert(out.end(), tune.orders.begin(), tune.orders.end());
}

void WriteCell(const RadCell& cell, bool lastChannel, std::vector<uint8_t>& out) {
  const std::string where = "channel " + std::to_string(cell.channel) + ": ";
  Require(cell.channel < RadChannelCount, cell.place, where + "there are only channels 0..8");
  Require(cell.note <= 12 || cell.note == RadNoteKeyOff, cell.place,
          where + "note code " + std::to_string(cell.note) + " is neither 0..12 nor key off");
  Require(cell.octave <= RadMaxOctave, cell.place,
          where + "octave " + std::to_string(cell.octave) + " is out of range (0..7)");
  Require(cell.instrument <= RadMaxInstrumentNumber, cell.place,
          where + "instrument " + std::to_string(cell.instrument) + " is out of range (1..31)");
  Require(cell.effect <= 0xF, cell.place, where + "effect code above F");
  Require(cell.parameter <= RadMaxParameter, cell.place,
          where + "effect parameter " + std::to_string(cell.parameter) + " is above 99");
  // The parameter byte is left out when the effect is 0, so such a value would be lost without
  // notice.
  Require(cell.effect != 0 || cell.parameter == 0, cell.place,
          where + "a parameter without an effect cannot be stored");
  out.push_back(static_cast<uint8_t>(cell.channel | (lastChannel ? RadLastBit : 0)));
  // Instrument 18, octave 4, note 1 and effect Ch pack into C1h and 2Ch: the instrument's 16 goes
  // to the top bit here, its remaining 2 to the high half of the next byte.
  out.push_back(static_cast<uint8_t>(((cell.instrument & 0x10) << 3) | (cell.octave << 4) | cell.note));
  out.push_back(static_cast<uint8_t>(((cell.instrument & 0x0F) << 4) | cell.effect));
  if (cell.effect != 0) out.push_back(cell.parameter);
}

void WritePattern(const RadPattern& pattern, std::vector<uint8_t>& out) {
  // The end of a pattern is marked on its last line, so a pattern with no lines could not be
  // ended.
  Require(!pattern.lines.empty(), pattern.place,
          "a stored pattern needs at least one line; leave a silent pattern absent");
  int previousLine = -1;
  for (size_t l = 0; l < pattern.lines.size(); ++l) {
    const RadLine& line = pattern.lines[l];
    // A line has no place of its own and borrows its first cell's. The emptiness test comes first
    // because this runs before empty lines are refused.
    const SourcePlace& place = line.cells.empty() ? pattern.place : line.cells.front().place;
    Require(line.line < RadLinesPerPattern, place,
            "line " + std::to_string(line.line) + " is past the pattern's 64 lines");
    Require(line.line > previousLine, place,
            "line " + std::to_string(line.line) + " comes after line " + std::to_string(previousLine) +
                "; lines must ascend");
    Require(!line.cells.empty(), place, "line " + std::to_string(line.line) + " has no channel records");
    previousLine = line.line;
    const bool lastLine = l + 1 == pattern.lines.size();
    out.push_back(static_cast<uint8_t>(line.line | (lastLine ? RadLastBit : 0)));
    int previousChannel = -1;
    for (size_t c = 0; c < line.cells.size(); ++c) {
      const RadCell& cell = line.cells[c];
      // Two cells for one channel on the same line fail here too.
      Require(cell.channel > previousChannel, cell.place,
              "line " + std::to_string(line.line) + ": channel " + std::to_string(cell.channel) +
                  " comes after channel " + std::to_string(previousChannel) + "; channels must ascend");
      previousChannel = cell.channel;
      WriteCell(cell, c + 1 == line.cells.size(), out);
    }
  }
}

}  // namespace

std::vector<uint8_t> WriteRadTune(const RadTune& tune) {
  std::vector<uint8_t> out;
  WriteHeader(tune, out);
  WriteInstruments(tune, out);
  WriteOrders(tune, out);
  const size_t offsetTable = out.size();
  // Slots of absent patterns keep this 0, which the reader takes as no pattern.
  out.resize(out.size() + 2 * RadPatternCount, 0);
  for (int p = 0; p < RadPatternCount; ++p) {
    if (!tune.patterns[p]) continue;
    // The offset has to be taken before the pattern is appended, while the size still is the
    // pattern's start.
    PutWord(out, offsetTable + 2 * p, out.size());
    WritePattern(*tune.patterns[p], out);
    // Checking after each pattern lets the error name the one that crossed the limit.
    Require(out.size() <= RadMaxFileBytes, tune.patterns[p]->place,
            "the tune grows past " + std::to_string(RadMaxFileBytes) + " bytes, more than the player reads");
  }
  return out;
}

}  // namespace velokin
