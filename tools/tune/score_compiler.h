// Lays a parsed score out as a RAD tune: numbers the instruments and
// patterns, expands phrases, turns each voice's notes into events on its
// channels line by line, and checks that everything fits.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "rad_tune.h"
#include "score.h"

namespace velokin {

struct ScoreEvent {
  enum class Kind {
    Attack,  // a new note with its instrument: the envelope starts again
    Slur,    // a new pitch only
    KeyOff,
    EffectOnly,
  };
  Kind kind = Kind::Attack;
  int line = 0;        // 0..63
  int pitch = 0;       // Attack, Slur: MIDI note number
  int instrument = 0;  // Attack: 1..31
  std::optional<ScoreEffect> effect;
  SourcePlace place;
};

struct CompiledPattern {
  std::string name;
  int lengthLines = 64;
  int speed = 0;                                                  // 0 leaves the speed as it was
  std::array<std::vector<ScoreEvent>, RadChannelCount> channels;  // events by line
};

struct CompiledScore {
  RadTune tune;
  std::vector<CompiledPattern> patterns;  // index = pattern number in the file
  std::vector<int> order;                 // pattern numbers, without the jump
  int loopEntry = 0;
};

// Throws TuneError naming the place of the first thing that does not fit.
CompiledScore CompileScore(const Score& score);

// The file of the score: compiled and written, with the same errors.
std::vector<uint8_t> ComposeTune(const Score& score);

// The lowest and highest notes the format holds, as MIDI note numbers.
constexpr int RadLowestPitch = 13;    // C sharp 0
constexpr int RadHighestPitch = 108;  // C8

}  // namespace velokin
