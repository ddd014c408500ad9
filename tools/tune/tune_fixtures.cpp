/*
 * Builds one small tune in memory and has WriteRadTune turn it into bytes. The broken kinds are
 * damaged only after that, so each differs from Minimal by its one fault. SlowTimer alone changes
 * the tune before it is written.
 */
#include "tune_fixtures.h"

#include <algorithm>

#include "rad_format.h"
#include "rad_tune.h"
#include "rad_writer.h"

namespace velokin {
namespace {

constexpr uint8_t FixtureBadVersion = 0x11;
constexpr size_t FixtureCutBytes = 4;

// A soft sine tone, audible but harmless in any test that plays it.
RadInstrument FixtureInstrument() {
  RadInstrument instrument;
  instrument.number = 1;
  instrument.registers = {0x21, 0x21, 0x00, 0x3F, 0xF4, 0xF4, 0x24, 0x24, 0x01, 0x00, 0x00};
  return instrument;
}

RadTune FixtureTune(bool slowTimer) {
  RadTune tune;
  tune.slowTimer = slowTimer;
  tune.initialSpeed = FixtureSpeed;
  tune.instruments.push_back(FixtureInstrument());
  tune.orders = {0};
  RadPattern pattern;
  RadCell note;
  note.note = FixtureNote;
  note.octave = FixtureOctave;
  // Must equal the number set in FixtureInstrument, or the note names an instrument the tune
  // lacks.
  note.instrument = 1;
  RadCell keyOff;
  keyOff.note = RadNoteKeyOff;
  RadCell lastLine;
  lastLine.effect = RadEffectPatternBreak;
  // At 6 steps a line, key off falls on step 16 x 6 + 1 = 97 and the break on step 187.
  pattern.lines = {{0, {note}}, {FixtureKeyOffLine, {keyOff}}, {FixtureBreakLine, {lastLine}}};
  tune.patterns[0] = pattern;
  return tune;
}

}  // namespace

std::vector<uint8_t> MakeFixtureTune(FixtureKind kind) {
  std::vector<uint8_t> bytes = WriteRadTune(FixtureTune(kind == FixtureKind::SlowTimer));
  switch (kind) {
    case FixtureKind::Minimal:
    case FixtureKind::SlowTimer: break;
    // Overwrites the byte just after the signature in place, so the length and later positions
    // stay as written.
    case FixtureKind::WrongVersion: bytes[RadSignatureBytes] = FixtureBadVersion; break;
    case FixtureKind::Truncated: bytes.resize(bytes.size() - FixtureCutBytes); break;
    case FixtureKind::WrongSignature: std::copy_n("MOD ", 4, bytes.begin()); break;
  }
  return bytes;
}

}  // namespace velokin
