// A RAD version 1 tune as plain records, one for each part of the file: what
// the writer takes and the reader gives back. Places say where a thing came
// from in a score; they are not part of the tune and equality ignores them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tune_error.h"

namespace velokin {

constexpr int RadChannelCount = 9;
constexpr int RadLinesPerPattern = 64;
constexpr int RadPatternCount = 32;  // pattern slots 0..31
constexpr int RadMaxInstrumentNumber = 31;
constexpr int RadMaxOrderCount = 128;
constexpr int RadMaxOctave = 7;
constexpr int RadMaxParameter = 99;
constexpr int RadMaxSpeed = 31;            // timer steps per line
constexpr size_t RadMaxFileBytes = 65528;  // the largest tune the player reads
constexpr uint8_t RadNoteKeyOff = 15;
constexpr uint8_t RadOrderJump = 0x80;  // order entry 80h + k continues at entry k

// Effect codes the tools name.
constexpr uint8_t RadEffectPortamentoDown = 0x2;
constexpr uint8_t RadEffectToneSlide = 0x3;
constexpr uint8_t RadEffectVolumeSlide = 0xA;
constexpr uint8_t RadEffectSetVolume = 0xC;
constexpr uint8_t RadEffectPatternBreak = 0xD;
constexpr uint8_t RadEffectSetSpeed = 0xF;

struct RadInstrument {
  uint8_t number = 1;  // 1..31
  // OPL2 register values in file order: carrier 20h, modulator 20h, carrier
  // 40h, modulator 40h, carrier 60h, modulator 60h, carrier 80h, modulator
  // 80h, C0h, carrier E0h, modulator E0h.
  std::array<uint8_t, 11> registers{};
  SourcePlace place;
};

struct RadCell {
  uint8_t channel = 0;     // 0..8
  uint8_t note = 0;        // 0 none, 1..12 C sharp .. C, 15 key off
  uint8_t octave = 0;      // 0..7
  uint8_t instrument = 0;  // 0 keeps the channel's instrument, 1..31
  uint8_t effect = 0;      // 0 none, 1..15
  uint8_t parameter = 0;   // 0..99, only with an effect
  SourcePlace place;
};

struct RadLine {
  uint8_t line = 0;            // 0..63
  std::vector<RadCell> cells;  // channels strictly ascending
};

struct RadPattern {
  std::vector<RadLine> lines;  // line numbers strictly ascending
  SourcePlace place;
};

struct RadTune {
  std::string description;                                          // empty: none; 01h is a line break, 02h..1Fh blanks
  bool slowTimer = false;                                           // stepped 18.2 times a second instead of 50
  uint8_t initialSpeed = 6;                                         // 1..31 timer steps per line
  std::vector<RadInstrument> instruments;                           // numbers strictly ascending
  std::vector<uint8_t> orders;                                      // 0..31 a pattern, 80h + k a jump to entry k
  std::array<std::optional<RadPattern>, RadPatternCount> patterns;  // absent: 64 empty lines
  SourcePlace orderPlace;
};

bool operator==(const RadInstrument& a, const RadInstrument& b);
bool operator==(const RadCell& a, const RadCell& b);
bool operator==(const RadLine& a, const RadLine& b);
bool operator==(const RadPattern& a, const RadPattern& b);
bool operator==(const RadTune& a, const RadTune& b);

}  // namespace velokin
