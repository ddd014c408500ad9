/*
 * Turns the bytes of a file into a tune record in one forward pass: header, optional description,
 * instruments, order list, then the table of pattern offsets. Each offset that is not 0 starts a
 * separate cursor at that place, so the main cursor stays in the table. Both kinds of pass take
 * their bytes through the same bounds check, and the first failure throws, leaving no partial
 * tune.
 */
#include "rad_reader.h"

#include <cstring>
#include <string>

#include "rad_format.h"

namespace velokin {
namespace {

class ByteCursor {
 public:
  ByteCursor(const std::vector<uint8_t>& bytes, size_t at) : bytes_(bytes), at_(at) {}

  // The loops that wait for an end mark rely on this check: when the mark is missing they end in a
  // TuneError at the end of the data.
  uint8_t Next(const char* what) {
    if (at_ >= bytes_.size()) {
      throw TuneError({}, std::string("the file ends inside ") + what);
    }
    return bytes_[at_++];
  }

  size_t Position() const { return at_; }

 private:
  const std::vector<uint8_t>& bytes_;
  size_t at_;
};

RadPattern ReadPattern(const std::vector<uint8_t>& bytes, size_t offset) {
  if (offset >= bytes.size()) throw TuneError({}, "a pattern offset points past the file");
  ByteCursor cursor(bytes, offset);
  RadPattern pattern;
  bool lastLine = false;
  while (!lastLine) {
    const uint8_t lineByte = cursor.Next("a pattern");
    lastLine = (lineByte & RadLastBit) != 0;
    RadLine line;
    line.line = lineByte & 0x3F;
    bool lastChannel = false;
    while (!lastChannel) {
      const uint8_t channelByte = cursor.Next("a pattern");
      const uint8_t noteByte = cursor.Next("a pattern");
      const uint8_t effectByte = cursor.Next("a pattern");
      lastChannel = (channelByte & RadLastBit) != 0;
      RadCell cell;
      cell.channel = channelByte & 0x0F;
      cell.note = noteByte & 0x0F;
      cell.octave = (noteByte >> 4) & 0x07;
      // The instrument number is split: its fifth bit is the top bit of the note byte, the other
      // four the high half of the effect byte. Instrument 18 arrives as 80h and 2, giving 16 + 2.
      cell.instrument = static_cast<uint8_t>(((noteByte & 0x80) >> 3) | (effectByte >> 4));
      cell.effect = effectByte & 0x0F;
      // A parameter byte follows only when there is an effect. Reading one regardless would
      // swallow the next channel or line byte.
      if (cell.effect != 0) cell.parameter = cursor.Next("a pattern");
      line.cells.push_back(cell);
    }
    pattern.lines.push_back(line);
  }
  return pattern;
}

}  // namespace

RadTune ReadRadTune(const std::vector<uint8_t>& bytes) {
  // The size is tested first, so the comparison and the two header bytes read below stay inside
  // the data.
  if (bytes.size() < RadHeaderBytes || std::memcmp(bytes.data(), RadSignature, RadSignatureBytes) != 0) {
    throw TuneError({}, "the signature is missing");
  }
  if (bytes[RadSignatureBytes] != RadVersion1) throw TuneError({}, "the version is not 10h");
  RadTune tune;
  const uint8_t flags = bytes[RadSignatureBytes + 1];
  tune.slowTimer = (flags & RadFlagSlowTimer) != 0;
  tune.initialSpeed = flags & RadFlagSpeedMask;
  ByteCursor cursor(bytes, RadHeaderBytes);
  if (flags & RadFlagDescription) {
    for (uint8_t c = cursor.Next("the description"); c != 0; c = cursor.Next("the description")) {
      tune.description.push_back(static_cast<char>(c));
    }
  }
  for (uint8_t number = cursor.Next("the instruments"); number != 0; number = cursor.Next("the instruments")) {
    RadInstrument instrument;
    instrument.number = number;
    for (uint8_t& value : instrument.registers) value = cursor.Next("an instrument");
    tune.instruments.push_back(instrument);
  }
  const uint8_t orderCount = cursor.Next("the order list");
  for (int i = 0; i < orderCount; ++i) tune.orders.push_back(cursor.Next("the order list"));
  for (int p = 0; p < RadPatternCount; ++p) {
    const uint8_t low = cursor.Next("the pattern offsets");
    const uint8_t high = cursor.Next("the pattern offsets");
    const size_t offset = static_cast<size_t>(low) | (static_cast<size_t>(high) << 8);
    // Offsets count from the start of the file; 0 leaves the slot absent.
    if (offset != 0) tune.patterns[p] = ReadPattern(bytes, offset);
  }
  return tune;
}

}  // namespace velokin
