// Small tunes for tests anywhere in the tree, made by the same writer as the
// intro's tune: a good one, a slow-timer one and three broken ones.
#pragma once

#include <cstdint>
#include <vector>

namespace velokin {

enum class FixtureKind {
  Minimal,         // one instrument, one short pattern that loops; plays at 50 steps a second
  SlowTimer,       // the same with flags bit 6 set: 18.2 steps a second
  WrongVersion,    // a good tune whose version byte is 11h
  Truncated,       // header, instruments and offsets intact; pattern data cut short
  WrongSignature,  // a good tune whose first four bytes are not "RAD "
};

std::vector<uint8_t> MakeFixtureTune(FixtureKind kind);

// The good fixtures' one pattern, the only order entry: a sine tone on
// channel 0 from line 0, key off at FixtureKeyOffLine, and a pattern break
// on FixtureBreakLine that comes round to the top of the order list.
constexpr uint8_t FixtureSpeed = 6;  // timer steps per line
constexpr uint8_t FixtureNote = 9;   // A; notes count from C sharp = 1
constexpr uint8_t FixtureOctave = 4;
constexpr uint8_t FixtureKeyOffLine = 16;
constexpr uint8_t FixtureBreakLine = 31;

// The replay step that plays the break line and so loops: line n is played
// by step FixtureSpeed x n + 1, counting from 1.
constexpr uint64_t FixtureLoopStep = uint64_t{FixtureBreakLine} * FixtureSpeed + 1;
// The tone's pitch: A in octave 4 is F-number 241h in block 4, and the chip
// sounds f x 49,716 / 2^(20 - block) Hz (about 437.7 Hz).
constexpr double FixtureNoteHz = 0x241 * 49716.0 / 65536.0;

}  // namespace velokin
